#!/bin/sh
# Folds what the runs found into the committed seed corpus: for each target,
# the inputs of $BUILD/fuzz-work/corpus/TARGET that add coverage to
# fuzz/corpus/TARGET (libFuzzer's merge, which keeps every committed input)
# are copied into it.
#   minimise_corpus.sh BUILD_DIR
set -eu

build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-work

for line in "vst oscinda_vst_fuzzer -" "editor oscinda_editor_fuzzer -" "lv2 oscinda_lv2_fuzzer -" \
    "lv2ui oscinda_lv2_ui_fuzzer x"; do
    set -- $line
    found=$work/corpus/$1
    committed=$here/corpus/$1
    [ -d "$found" ] || continue
    before=$(find "$committed" -type f | wc -l)
    merge="$build/fuzz/$2 -merge=1 -timeout=10 $committed $found"
    if [ "$3" = x ]; then
        xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" $merge >"$work/$1-merge.log" 2>&1
    else
        $merge >"$work/$1-merge.log" 2>&1
    fi
    after=$(find "$committed" -type f | wc -l)
    echo "fuzz: $1: $before committed inputs, $after after the merge of $(find "$found" -type f | wc -l) found"
done
