#!/bin/sh
# Runs every fuzz target one after another and sums up what they did.
#   run_targets.sh BUILD_DIR SECONDS [split|each] [JOBS]
# split (make fuzz, make test): the targets share SECONDS by the weights
# below. each (make fuzz-long): every target runs SECONDS, with JOBS
# processes. FUZZ_TARGETS (names, comma-separated) picks some of them.
# Exits non-zero as soon as a target fails.
set -eu

build=$1
seconds=$2
mode=${3:-split}
jobs=${4:-1}
here=$(dirname "$0")
work=$build/fuzz-work

# name, binary, weight (shares of the split time).
targets="vst oscinda_vst_fuzzer 3
editor oscinda_editor_fuzzer 2"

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

total_weight=$(echo "$targets" | awk '{ sum += $3 } END { print sum }')
mkdir -p "$work"
summary=$work/summary.txt
: >"$summary"
while read -r name binary weight; do
    if [ "$mode" = each ]; then
        share=$seconds
    else
        share=$((seconds * weight / total_weight))
        [ "$share" -ge 1 ] || share=1
    fi
    "$here/run_fuzzer.sh" "$name" "$build/fuzz/$binary" "$share" "$work" "$jobs" >"$work/last.txt" ||
        { cat "$work/last.txt"; exit 1; }
    cat "$work/last.txt" | tee -a "$summary"
done <<TARGETS
$targets
TARGETS

echo "fuzz: summary"
grep '^fuzz: [a-z0-9]*: ' "$summary" | sed 's/^fuzz: /fuzz:   /'
awk '/^fuzz: [a-z0-9]*: / { for (i = 1; i <= NF; ++i) if ($(i) == "executions,") sum += $(i - 1) }
     END { printf "fuzz: %d executions across the targets\n", sum }' "$summary"
