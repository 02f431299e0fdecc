#!/bin/sh
# The UI binary exports the LV2 UI descriptor and nothing else, and carries
# none of the DSP: not the DSP binary (not needed, not linked), nor the
# adapter, nor the effect's engine. A host may run it in a process of its
# own, beside no DSP at all.
#   check_ui_binary.sh BINARY
set -eu
binary="$1"

exports=$(nm -D --defined-only "$binary" | awk '{ print $3 }' | sort | tr '\n' ' ')
if [ "$exports" != "lv2ui_descriptor " ]; then
    echo "exports: $exports(want lv2ui_descriptor alone)"
    exit 1
fi
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
case "$needed" in
*oscinda*)
    echo "needs the DSP: $needed"
    exit 1
    ;;
esac
case "$needed" in
*libX11*) ;;
*)
    echo "does not link X11: $needed"
    exit 1
    ;;
esac
# The effect, the gate and the adapter are not in it (its symbol table
# names every function it holds).
dsp=$(nm -C "$binary" | grep -E 'ADelay::|Gate::|RateSweep::|OscindaLv2Instance|ControlInputs::|lv2_descriptor' || true)
if [ -n "$dsp" ]; then
    echo "holds DSP code:"
    echo "$dsp" | head -n 10
    exit 1
fi
echo "exports lv2ui_descriptor alone; no DSP code; needs $needed"
