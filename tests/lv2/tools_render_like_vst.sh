#!/bin/sh
# Debian's LV2 tools render through the bundle what the VST module renders:
# for each scene of control values (set once, before the first block),
# lv2file in blocks of 256 against oscinda-host given the same values in port
# order (the two periods in the order the adapter passes them, which
# PERIOD_CALLS prints), then lv2apply (one frame per run) against lv2file,
# bit for bit.
#   tools_render_like_vst.sh URI OSCINDA_HOST VST_MODULE COMPARE PERIOD_CALLS WORK_DIR
# LV2_PATH must lead to the bundle. OSCINDA_LV2_TOOL_PRELOAD, when set, names
# the sanitizer run-times a sanitizer-built DSP binary needs in the tools.
set -eu
uri="$1"
host="$2"
module="$3"
compare="$4"
period_calls="$5"
work="$6"

rm -rf "$work"
mkdir -p "$work"

# Plucked strings over a steady tone, so every gate phase has signal in it.
for rate in 44100 96000; do
    sox -q -n -r "$rate" -c 1 -e floating-point -b 32 "$work/input-$rate.wav" \
        synth 4 pluck C3 pluck G3 sine E4 remix 1,2,3v0.3 fade 0.005 4 0.05 norm -3
done

# Runs one of Debian's tools that loads the DSP binary.
lv2_tool() {
    if [ -n "${OSCINDA_LV2_TOOL_PRELOAD:-}" ]; then
        LD_PRELOAD="$OSCINDA_LV2_TOOL_PRELOAD" ASAN_OPTIONS=detect_leaks=0 "$@"
    else
        "$@"
    fi
}

port_order="depth speed max_speed change_rate random ping_pong"

# The VST parameter behind each port but the periods.
parameter() {
    case "$1" in
    depth) echo 0 ;;
    change_rate) echo 3 ;;
    random) echo 4 ;;
    ping_pong) echo 5 ;;
    *) echo "no parameter for port $1" >&2; exit 2 ;;
    esac
}

failures=0
scene() {
    name="$1"
    rate="$2"
    shift 2
    input="$work/input-$rate.wav"
    lv2file_values=""
    lv2apply_values=""
    vst_values=""
    # The values set, apart from the defaults; the VST module gets them in
    # port order, as the adapter passes them on, whatever order lists them,
    # and the two periods as the adapter passes them.
    speed="-"
    max_speed="-"
    for symbol in $port_order; do
        for setting in "$@"; do
            [ "${setting%%:*}" = "$symbol" ] || continue
            value="${setting#*:}"
            lv2file_values="$lv2file_values -p $symbol:$value"
            lv2apply_values="$lv2apply_values -c $symbol $value"
            case "$symbol" in
            speed) speed="$value" ;;
            max_speed) max_speed="$value" ;;
            *) vst_values="$vst_values --set $(parameter "$symbol")=$value" ;;
            esac
        done
        if [ "$symbol" = max_speed ]; then
            vst_values="$vst_values $("$period_calls" "$speed" "$max_speed")"
        fi
    done
    # shellcheck disable=SC2086
    lv2_tool lv2file -i "$input" -o "$work/$name-lv2-256.wav" -b 256 $lv2file_values "$uri" > "$work/$name-lv2file.log" 2>&1
    # shellcheck disable=SC2086
    lv2_tool lv2apply -i "$input" -o "$work/$name-lv2-1.wav" $lv2apply_values "$uri"
    # shellcheck disable=SC2086
    "$host" render "$module" "$input" "$work/$name-vst-256.wav" --block 256 --quiet $vst_values
    printf '%-22s lv2file -b 256 vs VST module: ' "$name"
    if ! "$compare" "$work/$name-vst-256.wav" "$work/$name-lv2-256.wav"; then failures=$((failures + 1)); fi
    printf '%-22s lv2apply (1 frame) vs lv2file -b 256: ' "$name"
    if ! "$compare" "$work/$name-lv2-256.wav" "$work/$name-lv2-1.wav"; then failures=$((failures + 1)); fi
}

#     name                 rate   port:value
scene first-program        44100
scene closed-silent        44100  depth:0
scene fast-gate            44100  depth:0.1 max_speed:0.06
scene both-speeds-lowered  44100  depth:0 speed:0.09 max_speed:0.06
scene both-speeds-raised   44100  speed:0.95 max_speed:0.7
scene readme-example       44100  depth:0.1 speed:0.3 max_speed:0.08
scene speed-below-max      44100  speed:0.3
scene equal-periods        44100  depth:0 speed:0.3 max_speed:0.3
scene reversed-periods     44100  depth:0 speed:0.1 max_speed:0.7
scene slow-sweep           44100  speed:1 max_speed:0.05 change_rate:0
scene ping-pong-on         44100  depth:0.5 ping_pong:1
scene fast-gate-96k        96000  depth:0 speed:0.6 max_speed:0.05 change_rate:0.2

if [ "$failures" -ne 0 ]; then
    echo "$failures comparisons differ"
    exit 1
fi
echo "every scene: the same bits"
