#!/bin/sh
# Every Turtle file of the bundle parses (serdi fails on a syntax error) and
# lv2_validate finds no error in it. lv2_validate's exit status says nothing
# (0 with errors, and 0 when it skips a file it cannot parse), so its output
# is read: no "error" line, and every file of ours among those it checked.
#   check_turtle.sh BUNDLE
set -eu
bundle="$1"

files=$(ls "$bundle"/*.ttl)
count=0
for file in $files; do
    serdi -i turtle -o ntriples "$file" > /dev/null
    count=$((count + 1))
done
echo "serdi: $count Turtle files parse"

report=$(lv2_validate $files 2>&1)
if echo "$report" | grep -q '^error'; then
    echo "$report"
    echo "lv2_validate found errors"
    exit 1
fi
for file in $files; do
    if echo "$report" | grep -F "$file" | grep -q 'Skipping'; then
        echo "$report"
        echo "lv2_validate skipped $file"
        exit 1
    fi
done
if ! echo "$report" | grep -q '^Found 0 errors'; then
    echo "$report"
    echo "lv2_validate did not report its count"
    exit 1
fi
echo "$report" | tail -n 1
