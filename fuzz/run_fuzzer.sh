#!/bin/sh
# Runs one fuzz target for a fixed time and says what it did.
#   run_fuzzer.sh NAME FUZZER SECONDS WORK_DIR [JOBS]
# New inputs go to WORK_DIR/corpus/NAME (kept between runs), the committed
# seeds are read from fuzz/corpus/NAME, a failing input lands in
# WORK_DIR/artifacts/NAME and the output in WORK_DIR/NAME.log (with JOBS > 1,
# one log per job beside it: WORK_DIR/NAME-job-N.log). Exits non-zero on any
# crash, sanitizer report, leak, hang (an input running over 10 s) or broken
# check. The last line says: NAME, seconds, executions, executions a second,
# edges covered, features, corpus size.
set -eu

name=$1
fuzzer=$2
seconds=$3
work=$4
jobs=${5:-1}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus/$name
corpus=$work/corpus/$name
artifacts=$work/artifacts/$name
log=$work/$name.log

mkdir -p "$corpus" "$artifacts"
rm -f "$log" "$work/$name"-job-*.log
options="-max_total_time=$seconds -timeout=10 -print_final_stats=1 -artifact_prefix=$artifacts/"
status=0
if [ "$jobs" -gt 1 ]; then
    # libFuzzer names each job's log fuzz-N.log in the folder it runs in.
    (cd "$work" && mkdir -p "jobs-$name" && cd "jobs-$name" && rm -f fuzz-*.log &&
        "$fuzzer" $options -jobs="$jobs" -workers="$jobs" "$corpus" "$seeds" >"$log" 2>&1) || status=$?
    for job_log in "$work/jobs-$name"/fuzz-*.log; do
        [ -e "$job_log" ] || continue
        number=${job_log##*/fuzz-}
        mv "$job_log" "$work/$name-job-${number%.log}.log"
    done
    logs=$(ls "$work/$name"-job-*.log 2>/dev/null || true)
else
    "$fuzzer" $options "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    logs=$log
fi

if [ "$status" -ne 0 ]; then
    for each in $logs; do tail -n 60 "$each"; done
    echo "fuzz: $name FAILED (exit status $status); the input is in $artifacts/"
    exit 1
fi

# Per log: libFuzzer's last status line (edges covered "cov", features "ft",
# corpus "corp") and its final counts; summed over the jobs.
executions=0
rate=0
for each in $logs; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$each" | tail -n 1)
    per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$each" | tail -n 1)
    executions=$((executions + ${runs:-0}))
    rate=$((rate + ${per_second:-0}))
done
last=$(cat $logs | grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' | tail -n 1 || true)
coverage=$(echo "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
features=$(echo "$last" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
files=$(find "$corpus" -type f | wc -l)
echo "fuzz: $name: $seconds s, $executions executions, $rate exec/s, cov ${coverage:-?}, ft ${features:-?}, corpus $files inputs"
