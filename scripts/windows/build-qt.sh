#!/usr/bin/env bash
# Builds Qt 6.4.2's qtbase, static, for 64-bit Windows from Debian's own
# source, with the posix-threads mingw-w64 compilers, and installs it in the
# folder given as the first argument. Debian has no Qt built for Windows.
#
# The source and the build stay in a folder beside the install ("<install>.build");
# the install is marked complete (".complete") only once it has all gone through.
set -euo pipefail

prefix=$1
work=$prefix.build
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

mkdir -p "$prefix" "$work"
rm -f "$prefix/.complete"

# The toolchain lives in the install: Qt's own toolchain file refers to it by its path.
cat > "$prefix/mingw-w64-x86_64.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

cd "$work"
source_dir=$(find . -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n 1)
if [ -z "$source_dir" ]; then
    # The same version as the host Qt that provides moc, rcc and uic.
    apt-get source -qq qt6-base=6.4.2+dfsg-10
    source_dir=$(find . -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n 1)
fi
source_dir=$(realpath "$source_dir")

# What Quenvale does not use is left out. tabletevent: Debian's source has no
# wintab headers; androiddeployqt: Debian's cross patch would build it;
# freetype, zstd, icu: the Windows platform plugin draws text with the
# system's own fonts. Qt Test stays in for the tests. Direct2D must stay:
# without it 6.4.2's Windows plugin does not link.
#
# Most of what a static exe carries that it never uses is kept in by Qt's
# own code rather than by the program: the styles and the accessibility
# factory name every widget class, QWidget reaches into the graphics view
# and the style sheet style, QLabel into Markdown, and the image format
# plugins and the MIME database come in whole. Those features are left out
# too, with PCRE2's JIT compiler, which QFileDialog's name filters do not need.
# QMainWindow with its tool and dock bars, and QInputDialog, stay: 6.4.2's
# Widgets and its Vista style do not build without them.
#
# Built for size, each function and datum in a section of its own, so that
# the program's link leaves out every one it does not reach. There is no
# link-time optimisation: Qt assembles its objects for mingw-w64 as big
# objects (-Wa,-mbig-obj), and GCC 12's linker plugin does not find the
# intermediate code in those, so the link would take the plain code anyway.
mkdir -p build
cd build
"$source_dir/configure" -prefix "$prefix" \
    -release -optimize-size -static -static-runtime -qt-host-path /usr -nomake examples -nomake tests \
    -no-pkg-config -no-dbus -no-opengl -no-icu -no-zstd -no-freetype -no-libjpeg \
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
    -no-feature-xml -no-feature-vulkan -no-feature-tabletevent -no-feature-androiddeployqt \
    -no-feature-graphicsview -no-feature-graphicseffect -no-feature-style-stylesheet -no-feature-mdiarea \
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber \
    -no-feature-splashscreen -no-feature-wizard -no-feature-fontdialog -no-feature-fontcombobox \
    -no-feature-colordialog -no-feature-errormessage -no-feature-toolbox \
    -no-feature-undoview -no-feature-undogroup -no-feature-undostack -no-feature-undocommand \
    -no-feature-keysequenceedit -no-feature-columnview -no-feature-syntaxhighlighter \
    -no-feature-datawidgetmapper -no-feature-scroller -no-feature-gestures -no-feature-tablewidget \
    -no-feature-treewidget -no-feature-commandlinkbutton -no-feature-textodfwriter \
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-movie \
    -no-feature-systemtrayicon -no-feature-mimetype-database -no-feature-gif -no-feature-ico \
    -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_C_FLAGS="-ffunction-sections -fdata-sections -DPCRE2_DISABLE_JIT" \
    -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
cmake --build . --parallel "${QUENVALE_JOBS:-2}"
cmake --install .
touch "$prefix/.complete"
