#!/bin/sh
# lv2info (Debian's lilv-utils) finds the plug-in on LV2_PATH and lists its
# twelve ports in index order with their symbols, the control inputs with
# their ranges and defaults; hard real-time capable is offered, no feature
# required; and its X11 UI with the UI's binary.
#   check_lv2info.sh URI
set -eu
uri="$1"

info=$(lv2info "$uri")
fail() {
    echo "$info"
    echo "lv2info: $1"
    exit 1
}

symbols=$(echo "$info" | sed -n 's/^[[:space:]]*Symbol:[[:space:]]*//p' | tr '\n' ' ')
expected="input output_1 output_2 depth speed max_speed change_rate random ping_pong speed_in_use max_speed_in_use enabled "
[ "$symbols" = "$expected" ] || fail "symbols are '$symbols', want '$expected'"

ports=$(echo "$info" | sed -n 's/^[[:space:]]*Port \([0-9]*\):.*/\1/p' | tr '\n' ' ')
[ "$ports" = "0 1 2 3 4 5 6 7 8 9 10 11 " ] || fail "port indexes are '$ports'"

# Each control input: symbol, then minimum, maximum and default.
ranges=$(echo "$info" | awk '
    /Symbol:/ { symbol = $2 }
    /Minimum:/ { minimum = $2 }
    /Maximum:/ { maximum = $2 }
    /Default:/ { printf "%s %s %s %s\n", symbol, minimum, maximum, $2 }')
expected_ranges="depth 0.000000 1.000000 0.250000
speed 0.050000 1.000000 0.500000
max_speed 0.050000 1.000000 0.500000
change_rate 0.000000 1.000000 1.000000
random 0.000000 1.000000 0.000000
ping_pong 0.000000 1.000000 0.000000
enabled 0.000000 1.000000 1.000000"
[ "$ranges" = "$expected_ranges" ] || fail "ranges are
$ranges"

echo "$info" | grep -q 'Optional Features:.*hardRTCapable' || fail "hardRTCapable is not offered"
if echo "$info" | grep -q 'Required Features'; then fail "a feature is required"; fi
echo "$info" | grep -q 'Binary:.*/oscinda.lv2/oscinda_dsp.so' || fail "the binary is not the bundle's"
# Its UI: the X11 one, in a binary of its own in the bundle.
uis=$(echo "$info" | sed -n '/^[[:space:]]*UIs:/,/^[[:space:]]*Data URIs:/p')
echo "$uis" | grep -q "^[[:space:]]*$uri:ui\$" || fail "the UI $uri:ui is not listed"
echo "$uis" | grep -q 'Class:.*#X11UI' || fail "the UI is no X11 UI"
echo "$uis" | grep -q 'Binary:.*/oscinda.lv2/oscinda_ui.so' || fail "the UI's binary is not the bundle's oscinda_ui.so"
echo "lv2info: $uri, 12 ports as expected, no feature required; its X11 UI in oscinda_ui.so"
