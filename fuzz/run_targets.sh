#!/bin/sh
# Runs the fuzz targets and sums up what they did.
#   run_targets.sh BUILD_DIR SECONDS [split|each|together] [JOBS]
# split (make fuzz, make test): one after another, sharing SECONDS by the
# weights below. each: one after another, every target SECONDS with JOBS
# processes. together (make fuzz-long): every target SECONDS with JOBS
# processes, all at once. FUZZ_TARGETS (names, comma-separated) picks some
# of them. Exits non-zero when a target fails (in split and each, as soon as
# one does).
set -eu

build=$1
seconds=$2
mode=${3:-split}
jobs=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-work

# name, binary, weight (shares of the split time), display (x: the target
# shows windows, on an X server of its own).
# The weights give the cheap targets the most time: an editor or UI input
# costs ten of theirs.
targets="vst oscinda_vst_fuzzer 4 -
editor oscinda_editor_fuzzer 1 -
lv2 oscinda_lv2_fuzzer 2 -
lv2ui oscinda_lv2_ui_fuzzer 1 x"

if [ -n "${FUZZ_TARGETS:-}" ]; then
    chosen=""
    for name in $(echo "$FUZZ_TARGETS" | tr ',' ' '); do
        line=$(echo "$targets" | awk -v n="$name" '$1 == n')
        [ -n "$line" ] || { echo "fuzz: no target named $name"; exit 2; }
        chosen="$chosen$line
"
    done
    targets=$(echo "$chosen" | sed '/^$/d')
fi

# run_one NAME BINARY SECONDS DISPLAY: the target's summary line in
# $work/NAME.result, its output before it on failure.
run_one() {
    if [ "$4" = x ]; then
        xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
            "$here/run_fuzzer.sh" "$1" "$build/fuzz/$2" "$3" "$work" "$jobs" >"$work/$1.result" 2>&1
    else
        "$here/run_fuzzer.sh" "$1" "$build/fuzz/$2" "$3" "$work" "$jobs" >"$work/$1.result" 2>&1
    fi
}

total_weight=$(echo "$targets" | awk '{ sum += $3 } END { print sum }')
mkdir -p "$work"
summary=$work/summary.txt
: >"$summary"
failed=0
pids=""
while read -r name binary weight display; do
    if [ "$mode" = split ]; then
        share=$((seconds * weight / total_weight))
        [ "$share" -ge 1 ] || share=1
    else
        share=$seconds
    fi
    if [ "$mode" = together ]; then
        run_one "$name" "$binary" "$share" "$display" &
        pids="$pids $!"
        continue
    fi
    run_one "$name" "$binary" "$share" "$display" || { cat "$work/$name.result"; exit 1; }
    cat "$work/$name.result" | tee -a "$summary"
done <<TARGETS
$targets
TARGETS

if [ "$mode" = together ]; then
    for pid in $pids; do wait "$pid" || failed=1; done
    for name in $(echo "$targets" | awk '{ print $1 }'); do cat "$work/$name.result" | tee -a "$summary"; done
fi

echo "fuzz: summary"
grep '^fuzz: [a-z0-9]*: ' "$summary" | sed 's/^fuzz: /fuzz:   /'
awk '/^fuzz: [a-z0-9]*: / { for (i = 1; i <= NF; ++i) if ($(i) == "executions,") sum += $(i - 1) }
     END { printf "fuzz: %d executions across the targets\n", sum }' "$summary"
exit $failed
