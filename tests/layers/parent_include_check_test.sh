#!/bin/sh
# The check must find an include through a parent folder in a tracked file
# and in a new one not yet added, whichever way the include is spelt.
#   parent_include_check_test.sh CHECK_SCRIPT
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git -C "$work" init -q
mkdir -p "$work/engine" "$work/gui/platform"
printf '#include "host/aeffect.h"\n#include "../host/aeffect.h"\n' >"$work/engine/tracked.cpp"
git -C "$work" add engine/tracked.cpp
printf '  #  include <platform/../cview.h>\n' >"$work/gui/platform/untracked.h"
printf '#include "../host/aeffect.h"\n' >"$work/notes.txt"

output=$(sh "$check" "$work")
status=$?
echo "$output"
if [ $status -ne 1 ]; then
    echo "the check ended with $status, not 1"
    exit 1
fi
for expected in "engine/tracked.cpp:2:" "gui/platform/untracked.h:1:"; do
    case "$output" in
        *"$expected"*) ;;
        *) echo "not reported: $expected"; exit 1 ;;
    esac
done
for unexpected in "engine/tracked.cpp:1:" "notes.txt"; do
    case "$output" in
        *"$unexpected"*) echo "reported but fine: $unexpected"; exit 1 ;;
    esac
done
echo "both found, nothing else"
