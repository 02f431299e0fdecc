#!/bin/sh
# The release archives, as a user downloads a plug-in: the Linux x86-64 one
# (the VST module and the LV2 bundle with its DSP and UI binaries) as .tar.gz, the 32-bit and the 64-bit
# Windows ones (the DLL) as .zip, each one folder with the README and the
# licence beside the plug-in. The version in their names is the one the
# plug-in's record reports: its vendor version, 1000 read as 1.0.0
# (thousands the major number, hundreds the minor, tens the micro). Files
# are dated by the last commit, so the same sources give the same archives.
# Builds nothing itself (`make dist` builds first).
#   dist.sh BUILD_DIR WIN32_DIR WIN64_DIR DIST_DIR
set -eu

build_dir="$1"
win32_dir="$2"
win64_dir="$3"
dist_dir="$4"
root=$(cd "$(dirname "$0")/.." && pwd)
host="$build_dir/tools/oscinda-host"

for needed in "$host" "$build_dir/oscinda.so" "$build_dir/oscinda.lv2/manifest.ttl" \
    "$build_dir/oscinda.lv2/oscinda_dsp.so" "$build_dir/oscinda.lv2/oscinda_ui.so" "$win32_dir/oscinda.dll" \
    "$win64_dir/oscinda.dll" "$root/README.md" "$root/LICENSE"; do
    if [ ! -e "$needed" ]; then
        echo "dist: $needed is missing; run 'make dist'" >&2
        exit 2
    fi
done

vendor_version=$("$host" info --json "$build_dir/oscinda.so" | sed -n 's/.*"vendorVersion": *\([0-9][0-9]*\).*/\1/p')
if [ -z "$vendor_version" ]; then
    echo "dist: $build_dir/oscinda.so reports no vendor version" >&2
    exit 2
fi
version="$((vendor_version / 1000)).$((vendor_version / 100 % 10)).$((vendor_version / 10 % 10))"

stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
export TZ=UTC
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$dist_dir"
dist_dir=$(cd "$dist_dir" && pwd)

# stage NAME FILE...: the archive's folder, with the README and the licence.
stage() {
    name="$1"
    shift
    mkdir "$staging/$name"
    cp -R "$root/README.md" "$root/LICENSE" "$@" "$staging/$name/"
    find "$staging/$name" -exec touch -h -d "@$stamp" {} +
}

linux="oscinda-$version-linux-x86_64"
stage "$linux" "$build_dir/oscinda.so" "$build_dir/oscinda.lv2"
rm -f "$dist_dir/$linux.tar.gz"
tar -C "$staging" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" -czf "$dist_dir/$linux.tar.gz" \
    "$linux"

for target in "x86 $win32_dir" "x64 $win64_dir"; do
    set -- $target
    windows="oscinda-$version-windows-$1"
    stage "$windows" "$2/oscinda.dll"
    rm -f "$dist_dir/$windows.zip"
    (cd "$staging" && find "$windows" | LC_ALL=C sort | zip -X -q "$dist_dir/$windows.zip" -@)
done

echo "Version $version (the record's vendor version $vendor_version)"
echo
echo "$dist_dir/$linux.tar.gz"
tar -tzvf "$dist_dir/$linux.tar.gz" | awk '{ printf "    %10s  %s\n", $3, $6 }'
for arch in x86 x64; do
    echo "$dist_dir/oscinda-$version-windows-$arch.zip"
    zip -sf "$dist_dir/oscinda-$version-windows-$arch.zip" | sed -n 's/^  */    /p' | grep -v 'Total'
done
