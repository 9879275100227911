#!/usr/bin/env bash
# Cross-builds Quenvale for 64-bit Windows and tests it under Wine:
# build/windows/quenvale.exe, one static exe, and the zip to hand out,
# build/windows/quenvale-1.0-windows-x64.zip.
#
# The first run builds a static Qt for Windows from Debian's source of its
# own Qt (half an hour to an hour on 2 cores) into a cache outside the
# clone, /var/cache/quenvale/qt-6.4.2-windows-static-ID (ID from the build
# script's contents) or $QUENVALE_WINDOWS_QT, that later runs, and the test
# command, reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/windows/qt-cache.sh
ensure_packages $BUILD_PACKAGES $WINDOWS_PACKAGES

if [ ! -e "$WINDOWS_QT/.complete" ]; then
    # Debian's source of its Qt comes from the bookworm source archive.
    sources=/etc/apt/sources.list.d/quenvale-bookworm-src.sources
    if [ ! -e "$sources" ]; then
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
            'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' > "$sources"
        apt-get update -qq
    fi
    echo "Building Qt for Windows into $WINDOWS_QT (once; it takes long)"
    started=$SECONDS
    nice -n 15 bash scripts/windows/build-qt.sh "$WINDOWS_QT"
    echo "Qt for Windows built in $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
fi

started=$SECONDS
# The Linux rom_tool writes the ROMs that the test opens and what they should
# become; the Linux program tells what a seeded draw gives there.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice -n 10 cmake --build build/test --parallel 2 --target rom_tool quenvale

# The program and the tests that need no window.
"$WINDOWS_QT/bin/qt-cmake" -S . -B build/windows/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUENVALE_BENCH=OFF >/dev/null
nice -n 10 cmake --build build/windows/cmake --parallel 2 --target quenvale $WINDOWS_TESTS clipboard_text
x86_64-w64-mingw32-strip -o build/windows/quenvale.exe build/windows/cmake/src/quenvale.exe
echo "quenvale.exe built in $(( SECONDS - started )) s: $(stat -c %s build/windows/quenvale.exe) bytes"

# The zip: the exe, the licence and a word for Windows users, with Windows line ends.
package=build/windows/package
rm -rf "$package" build/windows/quenvale-1.0-windows-x64.zip
mkdir -p "$package"
cp build/windows/quenvale.exe "$package/"
sed 's/$/\r/' LICENSE > "$package/LICENSE"
sed 's/$/\r/' packaging/windows/README.txt > "$package/README.txt"
(cd "$package" && zip -q -X ../quenvale-1.0-windows-x64.zip quenvale.exe LICENSE README.txt)
echo "Packed build/windows/quenvale-1.0-windows-x64.zip"

python3 tests/windows/wine_test.py . build/windows build/test/tests/rom_tool
