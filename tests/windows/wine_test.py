"""Tests the Windows build under Wine: the exe itself (its imports, icon and
version information), the tests that need no window, and the program used
as a person uses it, on an X server of its own with a window manager, with
real clicks and keys through xdotool.

usage: wine_test.py SOURCE_DIR WINDOWS_BUILD ROM_TOOL [CASE...]

WINDOWS_BUILD is the folder scripts/windows.sh builds: quenvale.exe, and
under cmake/tests/ the test programs that need no window, the only ones it
builds for Windows. ROM_TOOL is the Linux build's rom_tool, which writes the
ROMs, what a change should make of them and the pictures they hold; the
Linux build's quenvale, in its src/ folder, says what a random draw gives.

There is no accessibility bus under Wine. What shows is read from the X
server (the windows' captions and places), from screenshots compared region
by region, and from the clipboard: Ctrl+C in a message box copies its
caption and text, as it does on Windows, and clipboard_text.exe, built
beside the test programs, reads it inside Wine. The file's bytes are the
final word.

Wine runs with a prefix and a server of its own, ended with the test. A case
is a function of (wine, folder); Wine.run() runs the exe with arguments and
returns what it printed, for cases of the command line.

With QUENVALE_SCREENSHOTS naming a folder, the main window is photographed
there as main-window-windows.png, the chooser as chooser-windows.png, and the
error box as error-box-windows.png."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOURCE_DIR, WINDOWS_BUILD, ROM_TOOL = sys.argv[1:4]
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from cases import red_rom, run_cases  # noqa: E402
from desktop import Desktop  # noqa: E402

EXE = os.path.join(WINDOWS_BUILD, "quenvale.exe")
LINUX_PROGRAM = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(ROM_TOOL))), "src", "quenvale")
TEST_PROGRAMS = os.path.join(WINDOWS_BUILD, "cmake", "tests")
CLIPBOARD_TEXT = os.path.join(TEST_PROGRAMS, "clipboard_text.exe")
WINE_FOLDER = "/usr/lib/wine"  # Debian keeps the loader and the server off the PATH
SCREENSHOTS = os.environ.get("QUENVALE_SCREENSHOTS")
FIRST_START = 120  # s: a new prefix is set up on the first start
KILL_ATTEMPTS = 20  # saves started to kill one while its temporary file is there

# The DLLs every 64-bit Windows has; the exe may import nothing else.
WINDOWS_DLLS = {
    "advapi32.dll", "authz.dll", "comdlg32.dll", "d3d11.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll",
    "d2d1.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "mpr.dll", "netapi32.dll",
    "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll",
    "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "shcore.dll",
    "api-ms-win-core-synch-l1-2-0.dll", "api-ms-win-core-winrt-l1-1-0.dll", "api-ms-win-core-winrt-string-l1-1-0.dll",
}

# Places in the main window, in its client area's pixels.
OPEN_ROM = (45, 40)
# How often the copy keys are pressed before a copy counts as failed.
COPY_PRESSES = 3
FIELDS = [(136, 40, 41, 21), (208, 40, 41, 21), (272, 40, 41, 21)]
CHANGE = (284, 100)
DONE_OK = (101, 76)  # the completion window's OK


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


def wait_for(what, condition, timeout=15.0):
    """Polls condition until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("waited %.0f s for %s" % (timeout, what))
        time.sleep(0.1)


def windows_path(path):
    """The path as a Windows program names it: Wine's Z: drive is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def applied_ips(rom, patch):
    """What an IPS patch makes of rom, applied as emulators apply one: records
    of an offset (3 bytes) and a size (2), or of size 0 with a count (2) and
    one byte to repeat, until "EOF", after which nothing may follow."""
    expect(patch[:5] == b"PATCH", "the IPS patch has no PATCH header")
    rom, at = bytearray(rom), 5
    while patch[at:at + 3] != b"EOF":
        offset, size = int.from_bytes(patch[at:at + 3], "big"), int.from_bytes(patch[at + 3:at + 5], "big")
        at += 5
        if size:
            data, at = patch[at:at + size], at + size
        else:
            data, at = patch[at + 2:at + 3] * int.from_bytes(patch[at:at + 2], "big"), at + 3
        expect(len(data) > 0 and at <= len(patch), "the IPS patch ends inside a record")
        rom[offset:offset + len(data)] = data
    expect(at + 3 == len(patch), "the IPS patch has bytes after EOF")
    return bytes(rom)


class Wine:
    """Wine with a prefix and a server of its own on a desktop. Every process
    started here is ended by its id; the server's own helpers end with it."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.prefix = tempfile.mkdtemp(prefix="quenvale-wine-")
        self.env = dict(desktop.env)
        self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")  # no Mono or Gecko prompts: there is no network
        self._processes = []
        self.server = self._start([os.path.join(WINE_FOLDER, "wineserver"), "--foreground", "--persistent"])
        self.started = False

    def _start(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, **kwargs)
        self._processes.append(process)
        return process

    def start(self, argv, **kwargs):
        """Starts a Windows program; it is ended by end_programs() or close()."""
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        return self._start([os.path.join(WINE_FOLDER, "wine64"), *argv], **kwargs)

    def run(self, argv, timeout=300):
        """Runs a Windows program to its end; returns its status and output."""
        # To a file, not a pipe: the helpers Wine starts would hold a pipe open.
        with tempfile.TemporaryFile() as output:
            process = self.start(argv, stdout=output, stderr=subprocess.STDOUT)
            try:
                process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                self.end_programs()
                raise AssertionError("%s did not end within %d s" % (argv[0], timeout))
            output.seek(0)
            return process.returncode, output.read().decode("utf-8", "replace")

    def end_programs(self):
        for process in reversed(self._processes[1:]):
            end(process)
        del self._processes[1:]

    def close(self):
        self.end_programs()
        subprocess.run([os.path.join(WINE_FOLDER, "wineserver"), "-k"], env=self.env, check=False)
        end(self.server, grace=10)
        self._processes.clear()
        shutil.rmtree(self.prefix, ignore_errors=True)


def end(process, grace=5):
    if process.poll() is None:
        try:
            process.terminate()
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Session:
    """quenvale.exe on the desktop, driven with real input."""

    def __init__(self, wine):
        self.wine = wine
        self.env = wine.desktop.env
        self.process = wine.start([EXE])
        timeout = 30 if wine.started else FIRST_START
        self.main = self.window("Quenvale", timeout=timeout)
        wine.started = True
        self.activate(self.main)

    def run(self, argv):
        return subprocess.run(argv, env=self.env, check=True, capture_output=True, text=True).stdout

    def xdotool(self, *arguments):
        return self.run(["xdotool", *arguments])

    def windows(self):
        """The windows the window manager shows, as (id, caption) pairs, oldest first."""
        listed = self.run(["xprop", "-root", "_NET_CLIENT_LIST"])
        shown = []
        for window_id in listed.partition("#")[2].replace(",", " ").split():
            name = subprocess.run(["xdotool", "getwindowname", window_id], env=self.env,
                                  capture_output=True, text=True).stdout.strip()
            shown.append((str(int(window_id, 16)), name))
        return shown

    def captions(self):
        return sorted(name for _, name in self.windows())

    def window(self, caption, timeout=15.0, besides=()):
        """The id of a window with this caption once it shows, other than those besides."""
        return wait_for("a window \"%s\" (shown: %s)" % (caption, self.captions()), lambda: next(
            (wid for wid, name in self.windows() if name == caption and wid not in besides), None), timeout)

    def shown_alone(self, *captions):
        """Waits until exactly these windows show."""
        wait_for("only %s on screen (shown: %s)" % (list(captions), self.captions()),
                 lambda: self.captions() == sorted(captions), timeout=10)

    def origin(self, window_id):
        """Where the window's client area starts on the screen."""
        out = self.run(["xwininfo", "-id", window_id])
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def size(self, window_id):
        out = self.run(["xwininfo", "-id", window_id])
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return int(values["Width"]), int(values["Height"])

    def activate(self, window_id):
        """Makes the window the active one, with the keyboard's focus, as a
        click on it does under a window manager. Under load, Wine can leave
        the keyboard's focus with the window manager once a dialog closes,
        and a click then moves the focus within the window but no keys come
        to it; so every window is activated before it is used."""
        def active():
            shown = subprocess.run(["xdotool", "getactivewindow"], env=self.env, capture_output=True, text=True)
            if shown.stdout.strip() == window_id:
                return True
            self.xdotool("windowactivate", window_id)
            time.sleep(0.2)
            return False
        wait_for("the window %s to be active" % window_id, active, timeout=10)

    def click(self, window_id, place):
        self.activate(window_id)
        x, y = self.origin(window_id)
        self.xdotool("mousemove", "--sync", str(x + place[0]), str(y + place[1]), "click", "1")

    def keys(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def copied(self, *keys):
        """What the keys put on the clipboard (the keys copy what has the focus),
        read off the Windows clipboard by a Windows program, so that Wine's
        bridge to the X clipboard has no part in it."""
        status, _ = self.wine.run([CLIPBOARD_TEXT, "empty"])
        expect(status == 0, "the clipboard could not be emptied")
        # The keys again when nothing came, should the window not have taken the first.
        for _ in range(COPY_PRESSES):
            self.keys(*keys)
            status, text = self.wine.run([CLIPBOARD_TEXT, "read", "4000"])
            if status == 0:
                return text.replace("\r\n", "\n")
        raise AssertionError("nothing copied (the keys pressed %d times)" % COPY_PRESSES)

    def pixels(self, window_id, rect):
        """The raw RGB pixels of a rectangle of the window's client area."""
        x, y = self.origin(window_id)
        left, top, width, height = rect
        return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x + left, y + top),
                               "-depth", "8", "rgb:-"], env=self.env, check=True, capture_output=True).stdout

    def photograph(self, window_id, name):
        if not SCREENSHOTS:
            return
        tree = self.run(["xwininfo", "-tree", "-id", window_id])
        frame = next(line.split()[3] for line in tree.splitlines() if "Parent window id" in line)
        time.sleep(0.3)  # let it finish drawing
        self.run(["import", "-window", frame, os.path.join(SCREENSHOTS, name + ".png")])

    def message_box(self, besides):
        """The text of the message box that shows (a window captioned
        "Quenvale" other than the main window), copied with Ctrl+C."""
        box = self.window("Quenvale", besides=besides)
        self.activate(box)
        return box, self.copied("ctrl+c")

    def set_field(self, index, text):
        """One click into a value field, its text typed over; returns what the field then shows."""
        rect = FIELDS[index]
        before = self.pixels(self.main, rect)
        self.click(self.main, (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2))
        self.keys("ctrl+a")
        self.type(text)
        wait_for("the field to draw what was typed", lambda: self.pixels(self.main, rect) != before, timeout=5)
        shown = self.copied("ctrl+a", "ctrl+c")
        self.keys("End")
        return shown

    def open_rom(self, path, key=None):
        """Open rom, the path typed into the open dialog, Return. Open rom is
        clicked, or with key given pressed by that key, as it has the focus."""
        if key:
            self.keys(key)
        else:
            self.click(self.main, OPEN_ROM)
        dialog = wait_for("the open dialog (shown: %s)" % self.captions(),
                          lambda: next((wid for wid, _ in self.windows() if wid != self.main), None))
        self.activate(dialog)
        time.sleep(0.5)
        self.type(windows_path(path))
        self.keys("Return")
        wait_for("the open dialog to close", lambda: dialog not in [wid for wid, _ in self.windows()])

    def ends(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")


def the_exe(wine, folder):
    """One static, stripped exe that imports only Windows' own DLLs, with its icon and version."""
    headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", EXE], check=True, capture_output=True,
                             text=True).stdout
    dlls = sorted(line.split(":", 1)[1].strip() for line in headers.splitlines() if "DLL Name:" in line)
    print("       imports: %s" % ", ".join(dlls))
    foreign = [dll for dll in dlls if dll.lower() not in WINDOWS_DLLS]
    expect(not foreign, "the exe needs DLLs that Windows does not have: %s" % foreign)
    sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", EXE], check=True, capture_output=True,
                              text=True).stdout
    expect(".debug" not in sections, "the exe is not stripped")
    print("       size: %d bytes" % os.path.getsize(EXE))

    resources = subprocess.run(["wrestool", "--list", EXE], check=True, capture_output=True, text=True).stdout
    expect("--type=14" in resources, "the exe has no icon:\n" + resources)
    version = subprocess.run(["wrestool", "--extract", "--raw", "--type=16", EXE], check=True,
                             capture_output=True).stdout.decode("utf-16-le", "replace")
    copyright_line = next(line for line in open(os.path.join(SOURCE_DIR, "LICENSE")) if line.startswith("Copyright"))
    for key, value in (("ProductName", "Quenvale"), ("ProductVersion", "1.0"), ("LegalCopyright", copyright_line.strip())):
        expect(re.search(re.escape(key) + "\0+" + re.escape(value) + "\0", version),
               "the version information lacks %s %r" % (key, value))


def headless_tests(wine, folder):
    """The tests that need no window pass on Windows."""
    names = sorted(name[:-len(".exe")] for name in os.listdir(TEST_PROGRAMS)
                   if name.startswith("tst_") and name.endswith(".exe"))
    expect(names, "no test programs in " + TEST_PROGRAMS)
    failed = []
    for name in names:
        log = os.path.join(folder, name + ".txt")
        status, output = wine.run([os.path.join(TEST_PROGRAMS, name + ".exe"), "-o", windows_path(log) + ",txt"])
        output += open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
        totals = [line for line in output.splitlines() if line.startswith("Totals:")]
        print("       %s: %s" % (name, totals[0] if totals else "no totals, status %d" % status))
        if status != 0:
            failed.append(name)
            print(output[-3000:])
    expect(not failed, "failed under Wine: %s" % failed)


def change_a_rom(wine, folder):
    """Open a ROM by typing its path, type three numbers, change, save; the file holds what the table gives."""
    rom, expected = red_rom(ROM_TOOL, folder)

    session = Session(wine)
    session.shown_alone("Quenvale")
    expect(session.size(session.main) == (370, 130), "the main window is %dx%d" % session.size(session.main))
    icon = session.run(["xprop", "-id", session.main, "_NET_WM_ICON"])
    expect("Icon (32 x 32)" in icon, "the main window has no icon for the window manager")

    session.open_rom(rom)
    session.shown_alone("Quenvale")
    for index, typed in enumerate(("54", "a5", "15")):
        shown = session.set_field(index, typed)
        expect(shown.lower() == typed, "the field shows %r after %r was typed" % (shown, typed))
    session.photograph(session.main, "main-window-windows")

    session.click(session.main, CHANGE)
    session.window("Hacking...")
    done = session.window("Done", timeout=15)
    session.shown_alone("Done")
    session.click(done, DONE_OK)
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(),
           "the saved ROM is not what the change should make of it")
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def keys_in_done(wine, folder):
    """Return and the keypad's Enter press the focused button: Open rom, Change Pokémons, and Done's OK,
    which saves and ends the program; Escape in Done before it does nothing."""
    rom, expected = red_rom(ROM_TOOL, folder)
    original = open(rom, "rb").read()

    session = Session(wine)
    session.shown_alone("Quenvale")
    session.open_rom(rom, key="Return")
    session.shown_alone("Quenvale")
    for index, typed in enumerate(("54", "a5", "15")):
        session.set_field(index, typed)
    session.keys("Tab", "KP_Enter")  # from the third field to Change Pokémons
    session.window("Hacking...")
    session.window("Done", timeout=15)
    session.shown_alone("Done")
    session.keys("Escape")
    time.sleep(1)
    session.shown_alone("Done")
    expect(session.process.poll() is None, "Escape in Done ended the program")
    expect(open(rom, "rb").read() == original, "Escape in Done saved the ROM")
    session.keys("Return")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(),
           "the saved ROM is not what the change should make of it")
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def command_line(wine, folder):
    """The exe shows and changes a ROM from the command line, with no window, as on Linux."""
    rom, expected = red_rom(ROM_TOOL, folder)
    changed = os.path.join(folder, "changed.gb")
    original = open(rom, "rb").read()
    written = ["First: 54 Pikachu (No. 025)", "Second: A5 Rattata (No. 019)", "Third: 15 Mew (No. 151)"]

    def said(output):
        """What the program printed, without what Wine says of a new prefix."""
        return [line for line in output.splitlines() if not line.startswith("wine: ")]

    status, output = wine.run([EXE, "--starters", "pikachu", "rattata", "mew", "--output", windows_path(changed),
                               windows_path(rom)])
    expect(status == 0 and said(output) == written, "--starters: status %d, said:\n%s" % (status, output))
    expect(open(changed, "rb").read() == open(expected, "rb").read(), "--output is not what the change should make")
    expect(open(rom, "rb").read() == original, "--output changed the ROM itself")

    patch = os.path.join(folder, "changed.ips")
    status, output = wine.run([EXE, "--starters", "pikachu", "rattata", "mew", "--patch", windows_path(patch),
                               windows_path(rom)])
    size = os.path.getsize(patch) if os.path.exists(patch) else -1
    expect(status == 0 and said(output) == written + ["Patch: %s (%d bytes)" % (windows_path(patch), size)],
           "--patch: status %d, said:\n%s" % (status, output))
    expect(applied_ips(original, open(patch, "rb").read()) == open(expected, "rb").read(),
           "the patch does not make what the change should")
    expect(open(rom, "rb").read() == original, "--patch changed the ROM itself")

    # A seed draws the same Pokémon as on Linux.
    drawn = os.path.join(folder, "drawn.gb")
    draw = ["--starters", "random", "random", "random", "--seed", "2024", "--output"]
    linux = subprocess.run([LINUX_PROGRAM, *draw, drawn, rom], check=True, capture_output=True, text=True)
    linux_drawn = open(drawn, "rb").read()
    os.remove(drawn)
    status, output = wine.run([EXE, *draw, windows_path(drawn), windows_path(rom)])
    expect(status == 0 and said(output) == linux.stdout.splitlines(),
           "--seed: status %d, said:\n%s\nwhere Linux said:\n%s" % (status, output, linux.stdout))
    expect(open(drawn, "rb").read() == linux_drawn, "--seed wrote another ROM than on Linux")

    status, output = wine.run([EXE, "--show", windows_path(changed)])
    expect(status == 0 and said(output) == ["English Pokémon Red"] + written,
           "--show: status %d, said:\n%s" % (status, output))

    status, output = wine.run([EXE, "--starters", "nidoran", "0", "0", windows_path(rom)])
    expect(status == 1 and "matches more than one Pokémon" in output, "an ambiguous name: status %d, said:\n%s"
           % (status, output))
    expect(open(rom, "rb").read() == original, "a refused change changed the ROM")


def ppm_pixels(data):
    """The size and the raw RGB pixels of a binary PPM image as rom_tool writes one: "P6", the size
    and "255" on a line each."""
    magic, size, depth, pixels = data.split(b"\n", 3)
    expect(magic == b"P6" and depth == b"255", "not an 8-bit PPM image")
    width, height = size.split()
    return int(width), int(height), pixels


def find_image(screen, screen_width, image, image_width):
    """Where the image shows, whole, in the screen's pixels (both raw RGB), or None."""
    row, screen_row = image_width * 3, screen_width * 3
    height = len(image) // row
    for top in range(len(screen) // screen_row - height + 1):
        line = screen[top * screen_row:(top + 1) * screen_row]
        at = line.find(image[:row])
        while at >= 0:
            if at % 3 == 0 and all(
                    screen[(top + y) * screen_row + at:(top + y) * screen_row + at + row] == image[y * row:(y + 1) * row]
                    for y in range(height)):
                return at // 3, top
            at = line.find(image[:row], at + 1)
    return None


def chooser_picture(wine, folder):
    """F4 in a field opens the chooser; a typed name shows the ROM's picture of that Pokémon, 2 x 2 screen
    pixels a pixel and in its colours; Return picks it, and closing the main window writes nothing."""
    rom = os.path.join(folder, "red.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    original = open(rom, "rb").read()
    expected = os.path.join(folder, "pikachu.ppm")
    subprocess.run([ROM_TOOL, "picture", expected, "25"], check=True)
    width, _, picture = ppm_pixels(open(expected, "rb").read())

    session = Session(wine)
    session.open_rom(rom)
    session.shown_alone("Quenvale")
    session.set_field(0, "1")
    session.keys("F4")
    chooser = session.window("First Pokémon")
    session.type("pika")
    chooser_width, chooser_height = session.size(chooser)
    wait_for("the picture of Pikachu in the chooser", lambda: find_image(
        session.pixels(chooser, (0, 0, chooser_width, chooser_height)), chooser_width, picture, width), timeout=10)
    session.photograph(chooser, "chooser-windows")
    session.keys("Return")
    session.shown_alone("Quenvale")
    expect(session.copied("ctrl+a", "ctrl+c") == "54", "the field does not show the Pokémon picked")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == original, "the ROM changed")


def short_file(wine, folder):
    """A file too short for the table is named in a warning, and the change stops with "Invalid SelStart."."""
    rom = os.path.join(folder, "short.gb")
    with open(rom, "wb") as file:
        file.write(bytes(range(256)) * 512)  # 128 KiB
    original = open(rom, "rb").read()

    session = Session(wine)
    session.open_rom(rom)
    box, text = session.message_box(besides=[session.main])
    expect("does not look like an English Pokémon Red or Blue ROM" in text, "the warning reads: " + text)
    expect(windows_path(rom) in text, "the warning does not name the file: " + text)
    session.keys("Return")
    session.shown_alone("Quenvale")

    session.click(session.main, CHANGE)
    session.window("Hacking...")
    box, text = session.message_box(besides=[session.main])
    expect(text.startswith("---------------------------\nQuenvale\n---------------------------\nInvalid SelStart.\n"),
           "the error box reads: " + text)
    session.photograph(box, "error-box-windows")
    session.keys("Return")
    session.shown_alone("Hacking...")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == original, "the file changed")


def changed_to_done(wine, rom):
    """Opens the ROM, changes its first starter to 01 and waits for Done; returns the session and
    Done."""
    session = Session(wine)
    session.open_rom(rom)
    session.shown_alone("Quenvale")
    session.set_field(0, "1")
    session.click(session.main, CHANGE)
    return session, session.window("Done", timeout=15)


def read_only_rom(wine, folder):
    """A read-only ROM is refused when saving, with the reason, and left as it was."""
    rom = os.path.join(folder, "red.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    os.chmod(rom, 0o444)  # Wine shows it as FILE_ATTRIBUTE_READONLY, as "attrib +r" makes it
    original = open(rom, "rb").read()

    session, done = changed_to_done(wine, rom)
    session.click(done, DONE_OK)
    box, text = session.message_box(besides=[session.main])
    expect("Could not save \"%s\": The file is read-only." % windows_path(rom) in text, "the error box reads: " + text)
    session.keys("Return")
    session.shown_alone("Done")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == original, "the read-only ROM changed")
    expect(os.listdir(folder) == ["red.gb"], "files left: %s" % os.listdir(folder))


def changed_rom(wine, folder):
    """A ROM that another program changed while Done shows is not saved over on OK: the question box
    names it, Return takes No, Done stays, and the other program's bytes are kept."""
    rom = os.path.join(folder, "red.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)

    session, done = changed_to_done(wine, rom)
    others = bytearray(open(rom, "rb").read())
    others[0x100] ^= 0xFF
    with open(rom, "wb") as file:  # another program writes to it
        file.write(others)

    session.click(done, DONE_OK)
    box, text = session.message_box(besides=[session.main])
    expect(text.startswith("---------------------------\nQuenvale\n---------------------------\n\"%s\" was changed "
                           "by another program since Quenvale opened it;" % windows_path(rom)),
           "the question box reads: " + text)
    session.keys("Return")
    session.shown_alone("Done")
    expect(session.process.poll() is None, "No ended the program")
    expect(open(rom, "rb").read() == others, "No wrote over the other program's change")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == others, "closing Done wrote over the other program's change")
    expect(os.listdir(folder) == ["red.gb"], "files left: %s" % os.listdir(folder))


def killed_save(wine, folder):
    """A save killed while its temporary file is in the ROM's folder leaves the ROM whole, old or new, and the next
    save leaves the ROM alone in the folder."""
    roms = os.path.join(folder, "roms")
    os.mkdir(roms)
    rom = os.path.join(roms, "red.gb")
    expected = os.path.join(folder, "expected.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    subprocess.run([ROM_TOOL, "expect", rom, expected, "54", "A5", "15"], check=True)
    images = (open(rom, "rb").read(), open(expected, "rb").read())
    save = [EXE, "--starters", "pikachu", "rattata", "mew", windows_path(rom)]

    def temporary_files():
        return [name for name in os.listdir(roms) if name.startswith(".red.gb.quenvale-")]

    # The save is stopped as soon as its temporary file shows, and killed if the file is still there; a save
    # that renamed its file first ends as usual, and the next one is tried.
    left = []
    for _ in range(KILL_ATTEMPTS):
        process = wine.start(save)
        deadline = time.monotonic() + FIRST_START
        while process.poll() is None and not temporary_files() and time.monotonic() < deadline:
            time.sleep(0.0002)
        if process.poll() is None:
            os.kill(process.pid, signal.SIGSTOP)
            left = temporary_files()
            process.kill()
        process.wait()
        expect(open(rom, "rb").read() in images, "the ROM is neither its old image nor its new one")
        if left:
            break
    expect(left, "no save was killed while its temporary file was there, in %d tries" % KILL_ATTEMPTS)
    print("       killed while %s was there" % left[0])
    expect(temporary_files() == left, "after the kill: %s" % os.listdir(roms))

    status, output = wine.run(save)
    expect(status == 0, "the next save: status %d, said:\n%s" % (status, output))
    expect(os.listdir(roms) == ["red.gb"], "files left after the next save: %s" % os.listdir(roms))
    expect(open(rom, "rb").read() == images[1], "the next save did not write what the change makes")


CASES = [the_exe, headless_tests, change_a_rom, keys_in_done, command_line, chooser_picture, short_file, read_only_rom,
         changed_rom, killed_save]


def main():
    chosen = sys.argv[4:]
    cases = [case for case in CASES if not chosen or case.__name__ in chosen]
    with Desktop(accessibility="none") as desktop:
        wine = Wine(desktop)
        try:
            return run_cases(cases, lambda case, folder: case(wine, folder), wine.end_programs)
        finally:
            wine.close()


if __name__ == "__main__":
    sys.exit(main())
