#!/usr/bin/env bash
# Checks the desktop entry, the AppStream metadata, the manual page and the
# Debian package made from a build: check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
id=invalid.quenvale.Quenvale

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop-file-validate "$source_dir/desktop/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$source_dir/desktop/$id.metainfo.xml" || fail "the AppStream metadata does not validate"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/docs/quenvale.1" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the manual page renders with warnings:"$'\n'"$man_warnings"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    fail "cpack failed"
}
deb=$(ls "$out"/*.deb)

# lintian says nothing above its informational notes.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian finds errors or warnings"

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
icons=""
for size in 16 22 24 32 48 64 128 256; do
    icons="$icons./usr/share/icons/hicolor/${size}x${size}/apps/quenvale.png"$'\n'
done
expected=$(sort <<EOF2
./usr/bin/quenvale
./usr/share/applications/$id.desktop
./usr/share/doc/quenvale/changelog.gz
./usr/share/doc/quenvale/copyright
${icons}./usr/share/icons/hicolor/scalable/apps/quenvale.svg
./usr/share/man/man1/quenvale.1.gz
./usr/share/metainfo/$id.metainfo.xml
EOF2
)
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-liberation; do
    [[ ",$depends," == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = quenvale ] || fail "wrong package name"

dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/$id.desktop" || fail "the installed entry does not validate"
grep -q '<svg' "$out/root/usr/share/icons/hicolor/scalable/apps/quenvale.svg" || fail "the icon is not an SVG"
for size in 16 22 24 32 48 64 128 256; do
    file "$out/root/usr/share/icons/hicolor/${size}x${size}/apps/quenvale.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}x${size} icon is not a PNG of that size"
done

# A file manager offers the installed program for Game Boy and Game Boy
# Color ROMs, as GLib reads the entry (it lists only entries whose program
# is on the PATH).
update-desktop-database "$out/root/usr/share/applications"
for type in application/x-gameboy-rom application/x-gameboy-color-rom; do
    offered=$(PATH="$out/root/usr/bin:$PATH" XDG_DATA_DIRS="$out/root/usr/share" XDG_DATA_HOME="$out/data" \
        XDG_CONFIG_HOME="$out/config" gio mime "$type")
    grep -q "Recommended applications:" <<<"$offered" && grep -q "^\s*$id.desktop" <<<"$offered" ||
        fail "the installed entry is not offered for $type:"$'\n'"$offered"
done

# The packaged program starts and waits for its user (timeout's 124).
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$out/root/usr/bin/quenvale" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended at once with status $status"

echo "package $(basename "$deb") holds what it should"
