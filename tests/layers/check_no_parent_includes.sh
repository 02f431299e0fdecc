#!/bin/sh
# An include that names its header through ".." reaches past the include
# roots, so the layer rule never sees it. Fails on any such include in the C
# and C++ files of the work tree (tracked, or new and not ignored).
#   check_no_parent_includes.sh SOURCE_DIR
set -u
source_dir="$1"
skipped=77
files="*.c *.cc *.cpp *.h *.hpp *.inc *.rc"

if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "$source_dir is not a git work tree: no list of its sources to check"
    exit $skipped
fi

# The pathspecs stay unexpanded: git matches them at every depth.
set -f
found=$(git -C "$source_dir" grep --untracked -nE \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]*\.\./' -- $files)
status=$?
if [ $status -eq 0 ]; then
    echo "Includes through a parent folder (name the header from its layer, \"<layer>/file.h\"):"
    echo "$found"
    exit 1
fi
if [ $status -ne 1 ]; then
    echo "git grep failed ($status)"
    exit 2
fi
count=$(git -C "$source_dir" ls-files --cached --others --exclude-standard -- $files | wc -l)
echo "$count C and C++ files, no include through a parent folder"
