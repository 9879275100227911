# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by the build and test scripts.
ensure_packages() {
    missing=""
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing="$missing $package"
    done
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    fi
}

# What building and running Quenvale needs; fonts-liberation has the narrow
# sans serif that stands in for MS Sans Serif.
BUILD_PACKAGES="cmake make g++ qt6-base-dev fonts-liberation"

# What the web page needs to be built: CMake and Emscripten, with the acorn
# parser its optimiser runs on node, and Python for serving it.
WEB_PACKAGES="cmake make emscripten node-acorn python3"

# What the tests need besides: git, with which the check of the Markdown links
# lists the checkout's files; the desktop entry and AppStream checkers, the
# Debian packaging tools that CPack uses with lintian to judge the package,
# GLib's gio with the MIME database to see which programs a file manager
# offers for a ROM, man to render the manual page, clang with libFuzzer for
# the fuzzers, strace to kill a save at each of its system calls, and for the
# end-to-end test an X server, a window manager, real input (xdotool), the X
# property tools, ImageMagick's import to read what the screen shows, and the
# accessibility bus with its Python reader; DejaVu Sans and Nimbus Sans, which
# the windows' texts are checked with as the application's font beside
# Liberation's; Emscripten, with the acorn parser its optimiser runs on node,
# to compile the core and the web page to WebAssembly; and for the web page's
# tests Chromium with its WebDriver and Selenium, Firefox (driven over
# WebDriver BiDi by npm's puppeteer-core, beside npm's axe-core; npm itself is
# installed only where the machine has none), and WebKitGTK's WebDriver, which
# brings WebKitGTK with its MiniBrowser.
# tests/packages/check_programs.sh checks that these lists bring every program
# the scripts and tests run.
TEST_PACKAGES="git desktop-file-utils dpkg-dev clang libclang-rt-14-dev strace
    xvfb openbox xdotool x11-utils imagemagick dbus at-spi2-core python3 python3-pyatspi
    fonts-dejavu-core fonts-urw-base35
    lintian appstream man-db file libglib2.0-bin shared-mime-info
    emscripten node-acorn
    chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver"
