#!/usr/bin/env bash
# Every program that the scripts and tests run comes from a package that the
# scripts' install lists name (scripts/packages.sh), from one those depend
# on, or from Debian's required packages, which every Debian has. A program
# that only this machine happens to have, or none, fails: a new machine
# would not have it. So does a program that a Python test starts by its name
# and the list here leaves out.
# usage: check_programs.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
. "$source_dir/scripts/packages.sh"
. "$source_dir/scripts/windows/qt-cache.sh"

# What the test command runs, by name on the PATH or by path: the build and
# the scripts; the package check; the fuzzers' compiler; the save killed at
# each system call; the end-to-end test; the WebAssembly build; the web
# page's tests. Not npm: tests/web/npm_packages.sh installs it after these
# tests, and only where the machine has none.
programs="bash cmake ctest cpack make g++ gzip /usr/bin/python3 apt-get dpkg-query git
    desktop-file-validate update-desktop-database appstreamcli man lintian dpkg-deb file gio timeout
    clang++
    strace
    Xvfb openbox xdotool xprop xwininfo import dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher
    /usr/lib/python3/dist-packages/pyatspi/__init__.py
    emcmake em++ node
    /usr/bin/chromium /usr/bin/chromedriver /usr/lib/python3/dist-packages/selenium/__init__.py
    /usr/bin/firefox-esr /usr/bin/WebKitWebDriver /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
lists="$BUILD_PACKAGES $TEST_PACKAGES $WEB_PACKAGES"

# What scripts/windows.sh and its Wine test run besides, which the test
# command runs only where the Windows Qt is built, and so its packages
# installed.
windows_programs="ninja perl zip icotool wrestool x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres
    x86_64-w64-mingw32-strip x86_64-w64-mingw32-objdump /usr/lib/wine/wine64 /usr/lib/wine/wineserver"

missing=0
# Each program that a Python test or script starts by its name is named
# above.
for program in $(grep -rhoE '(run|start|Popen|_service)\(\[\s*"[^"/]+"' "$source_dir/tests" "$source_dir/scripts" \
    --include='*.py' | sed -E 's/.*"(.+)"$/\1/' | sort -u); do
    if ! tr -s ' \n' '\n' <<<"$programs $windows_programs" | grep -qxF -- "$program"; then
        echo "FAIL: $program, which a test runs, is not among the programs checked here"
        missing=1
    fi
done

if [ -e "$WINDOWS_QT/.complete" ]; then
    programs="$programs $windows_programs"
    lists="$lists $WINDOWS_PACKAGES"
fi

# The packages the lists bring, with what they depend on.
provided=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $lists | grep -v '^ ';
    dpkg-query -W -f='${Package} ${Priority} ${Essential}\n' | awk '$2 == "required" || $3 == "yes" { print $1 }')

# The package that holds a program's file, or nothing. Debian 12 registers
# the files of /bin, /sbin and /lib under those names, which /usr's hold.
package_of() {
    local file found path
    if [[ $1 == */* ]]; then
        [ -e "$1" ] && file=$1 || return 0
    else
        file=$(command -v "$1") || return 0
    fi
    for found in "$file" "$(realpath "$file")"; do
        for path in "$found" "$(sed -E 's#^/usr/(s?bin|lib)/#/\1/#' <<<"$found")"; do
            dpkg -S "$path" 2>/dev/null | grep -v '^diversion' | sed -n '1s/[:,].*//p' | grep . && return 0
        done
    done
    return 0
}

for program in $programs; do
    package=$(package_of "$program")
    if [ -z "$package" ]; then
        echo "FAIL: $program: no package installed it (${program##*/} is not on this machine, or is outside every package)"
        missing=1
    elif ! grep -qxF "$package" <<<"$provided"; then
        echo "FAIL: $program comes from $package, which no install list of the scripts brings"
        missing=1
    fi
done
[ $missing = 0 ] && echo "Each of the $(wc -w <<<"$programs") programs comes from the scripts' install lists"
exit $missing
