# Where the Windows build finds its Qt, and what it needs. Sourced by
# scripts/windows.sh and scripts/test.sh.

# The static Qt for Windows, built once per machine by scripts/windows.sh, in
# a folder named after the build script's contents: a change of its options
# builds Qt anew instead of using a build made with the old ones.
WINDOWS_QT_BUILD_ID=$(sha256sum "$(dirname "${BASH_SOURCE[0]}")/build-qt.sh" | cut -c1-12)
WINDOWS_QT=${QUENVALE_WINDOWS_QT:-/var/cache/quenvale/qt-6.4.2-windows-static-$WINDOWS_QT_BUILD_ID}

# The mingw-w64 compilers with posix threads; Wine, with its own fonts (MS
# Sans Serif and the stand-ins for the fonts Windows draws its dialogs with);
# the source package tools and what building Qt takes; icoutils for the exe's
# icon; zip; and for the Wine test an X server, a window manager, real input,
# the X tools and ImageMagick for screenshots.
WINDOWS_PACKAGES="mingw-w64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix wine64
    fonts-wine dpkg-dev qt6-base-dev-tools ninja-build perl icoutils zip
    xvfb openbox xdotool x11-utils imagemagick python3"

# The tests that need no window, built for Windows and run under Wine.
WINDOWS_TESTS="tst_hextext tst_workingcopy tst_hexdocument tst_stages tst_romprofile tst_starterfinder tst_johtofinder tst_starterwords tst_oakquestions tst_starterdex tst_picturerepair tst_speciesfacts
    tst_fieldbyte tst_species tst_speciessearch tst_ipspatch tst_bpspatch tst_gamecharacters tst_compressedpicture
    tst_frontpicture tst_gamenames tst_startingmoves"
