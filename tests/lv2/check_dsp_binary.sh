#!/bin/sh
# The DSP binary exports the LV2 descriptor and nothing else, and links no
# window system: a host may load it in a process without a display.
#   check_dsp_binary.sh BINARY
set -eu
binary="$1"

exports=$(nm -D --defined-only "$binary" | awk '{ print $3 }' | sort | tr '\n' ' ')
if [ "$exports" != "lv2_descriptor " ]; then
    echo "exports: $exports(want lv2_descriptor alone)"
    exit 1
fi
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
case "$needed" in
*libX11* | *libxcb* | *libGL*)
    echo "links a window system: $needed"
    exit 1
    ;;
esac
echo "exports lv2_descriptor alone; needs $needed"
