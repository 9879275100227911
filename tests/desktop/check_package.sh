#!/usr/bin/env bash
# Checks the desktop entry and the Debian package made from a build:
# check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop-file-validate "$source_dir/desktop/quenvale.desktop" || fail "the desktop entry does not validate"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    fail "cpack failed"
}
deb=$(ls "$out"/*.deb)

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
expected='./usr/bin/quenvale
./usr/share/applications/quenvale.desktop
./usr/share/icons/hicolor/scalable/apps/quenvale.svg'
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-liberation; do
    [[ ",$depends," == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = quenvale ] || fail "wrong package name"

dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/quenvale.desktop" || fail "the installed entry does not validate"
grep -q '<svg' "$out/root/usr/share/icons/hicolor/scalable/apps/quenvale.svg" || fail "the icon is not an SVG"

# The packaged program starts and waits for its user (timeout's 124).
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$out/root/usr/bin/quenvale" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended at once with status $status"

echo "package $(basename "$deb") holds what it should"
