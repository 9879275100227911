"""Uses Quenvale as a person does, on a real X server with a window manager:
real clicks and keys through xdotool, and what shows read back over the
accessibility bus and from the X server.

usage: e2e.py SOURCE_DIR PROGRAM ROM_TOOL [CASE...]

With QUENVALE_SCREENSHOTS naming a folder, the windows are photographed
there as they show."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from desktop import Desktop

SOURCE_DIR, PROGRAM, ROM_TOOL = sys.argv[1:4]
SCREENSHOTS = os.environ.get("QUENVALE_SCREENSHOTS")
BUILD_TIMEOUT = 1800  # the README's first command builds the program first


class Session:
    """One program on one desktop, driven with real input."""

    def __init__(self, desktop, process, timeout=15.0):
        import screen  # only now is the desktop's bus in the environment
        self.screen = screen
        self.desktop = desktop
        self.process = process
        self.app = screen.wait_for("the program on the accessibility bus (it ended with %s)" % process.poll(),
                                   lambda: process.poll() is not None or screen.find_application(process.pid),
                                   timeout)
        expect(process.poll() is None, "the program ended with status %s" % process.returncode)

    def xdotool(self, *arguments):
        return self.desktop.run(["xdotool", *arguments])

    def click(self, control, button="1", repeat="1"):
        x, y = self.screen.centre(control)
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "--repeat", repeat, button)

    def hover(self, control):
        x, y = self.screen.centre(control)
        self.xdotool("mousemove", "--sync", str(x - 3), str(y), "sleep", "0.1", "mousemove", "--sync", str(x), str(y))

    def choose_from_menu(self, field):
        """Right-clicks a field and clicks the first entry of its context menu, "Choose Pokémon…".
        Qt does not publish popup menus on the accessibility bus, so the menu is found as the
        window that the right click mapped, and the entry by its place at the menu's top."""
        before = {wid for wid, _ in self.x_windows()}
        self.click(field, button="3")
        menu = self.screen.wait_for("the field's context menu", lambda: next(
            (wid for wid, _ in self.x_windows() if wid not in before), None), timeout=5)
        info = self.desktop.run(["xwininfo", "-id", menu])
        left = int(next(line for line in info.splitlines() if "Absolute upper-left X" in line).split()[-1])
        top = int(next(line for line in info.splitlines() if "Absolute upper-left Y" in line).split()[-1])
        self.xdotool("mousemove", "--sync", str(left + 40), str(top + 12), "sleep", "0.2", "click", "1")

    def open_dialog(self, main):
        """Clicks "Open rom" and waits until the open dialog takes the keys."""
        self.click(self.screen.control(main, "push button", "Open rom"))
        self.screen.wait_for("the open dialog", lambda: next(
            (w for w in self.screen.fresh(self.app)
             if w is not None and w.name != "Quenvale" and "active" in self.screen.states(w)), None))

    def keys(self, *names):
        self.xdotool("key", "--delay", "40", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def x_windows(self):
        """The program's windows that the X server shows, with their captions."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                env=self.desktop.env, capture_output=True, text=True)
        windows = []
        for window_id in result.stdout.split():
            name = subprocess.run(["xdotool", "getwindowname", window_id], env=self.desktop.env,
                                  capture_output=True, text=True).stdout.strip()
            windows.append((window_id, name))
        return windows

    def only_window(self, caption):
        """Waits until the window with this caption is the only one of the program on screen."""
        self.screen.wait_for("\"%s\" alone on screen (shown: %s)" % (caption, self.x_windows()),
                             lambda: [name for _, name in self.x_windows()] == [caption], timeout=5)

    def check_icon(self, caption):
        """The window with this caption carries the program's icon for the window manager."""
        window_id = next(wid for wid, name in self.x_windows() if name == caption)
        icon = self.desktop.run(["xprop", "-id", window_id, "_NET_WM_ICON"])
        for size in (16, 32, 48, 64):
            expect("Icon (%d x %d)" % (size, size) in icon, "\"%s\" has no %d-pixel icon" % (caption, size))

    def check_window(self, caption):
        """The window with this caption carries the program's icon for the
        window manager, and reads as a window to a screen reader."""
        self.check_icon(caption)
        window_object = self.screen.window(self.app, caption)
        expect(window_object.getRoleName() == "frame",
               "\"%s\" reads as a %s" % (caption, window_object.getRoleName()))
        return window_object

    def photograph(self, caption, name):
        """Saves the window with this caption, with its frame, as NAME.png."""
        if not SCREENSHOTS:
            return
        window_id = next(wid for wid, wname in self.x_windows() if wname == caption)
        tree = self.desktop.run(["xwininfo", "-tree", "-id", window_id])
        frame = next(line.split()[3] for line in tree.splitlines() if "Parent window id" in line)
        time.sleep(0.3)  # let it finish drawing
        self.desktop.run(["import", "-window", frame, os.path.join(SCREENSHOTS, name + ".png")])

    def ends(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


def start_program(desktop, argv):
    process = desktop.start(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Session(desktop, process)


def readme_first_command(desktop, folder):
    """The README's first command builds the program and shows its main window."""
    log_name = os.path.join(folder, "run.log")
    with open(log_name, "w") as log:
        process = desktop.start(["bash", os.path.join(SOURCE_DIR, "scripts", "run.sh")], stdout=log,
                                stderr=subprocess.STDOUT)
        try:
            session = Session(desktop, process, timeout=BUILD_TIMEOUT)
        except AssertionError:
            raise AssertionError("scripts/run.sh ended with status %s:\n%s"
                                 % (process.poll(), open(log_name).read()[-2000:]))
    main = session.screen.window(session.app, "Quenvale")
    session.only_window("Quenvale")
    session.screen.wait_for("the main window to be active", lambda: "active" in session.screen.states(main))
    session.keys("alt+F4")  # the window manager closes it, as with its close box
    expect(session.ends() == 0, "the program ended with a failure")


def change_a_rom(desktop, folder):
    """Open a ROM by typing its name, type three numbers, change, save."""
    rom = os.path.join(folder, "red.gb")
    expected = os.path.join(folder, "expected.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    subprocess.run([ROM_TOOL, "expect", rom, expected, "54", "A5", "15"], check=True)

    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = session.check_window("Quenvale")
    fields = [screen.control(main, "spin button", name)
              for name in ("First Pokémon", "Second Pokémon", "Third Pokémon")]

    session.open_dialog(main)
    session.type(rom)
    time.sleep(0.5)  # the name completer shows its list
    session.keys("Return")

    # Nothing of the dialog stays, and the main window takes the next key.
    session.only_window("Quenvale")
    screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))
    session.keys("Tab")
    screen.wait_for("Tab to reach the first field (focus on %s)" % screen.focused(main),
                    lambda: screen.focused(main) == "First Pokémon", timeout=5)

    # One click into each field, and its text typed over.
    for field, typed in zip(fields, ("54", "a5", "15")):
        session.click(field)
        session.keys("ctrl+a")
        session.type(typed)
        screen.wait_for("the field to show %s (it shows %s)" % (typed, screen.text(field)),
                        lambda: screen.text(field) == typed, timeout=5)
    session.photograph("Quenvale", "main-window")
    session.hover(fields[1])
    screen.wait_for("the tooltip of the second field (shown: %s)" % screen.tooltip(session.app),
                    lambda: screen.tooltip(session.app) == "A5: Rattata (No. 019)", timeout=8)

    session.click(screen.control(main, "push button", "Change Pokémons"))
    session.only_window("Hacking...")
    progress = session.check_window("Hacking...")
    bar = screen.control(progress, "progress bar", "Progress")
    screen.wait_for("the first stage", lambda: screen.fresh(bar).queryValue().currentValue >= 1, timeout=5)
    session.photograph("Hacking...", "progress-window")
    done = screen.window(session.app, "Done")
    session.only_window("Done")
    session.check_window("Done")
    session.photograph("Done", "completion-window")
    session.click(screen.control(done, "push button", "OK"))
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(),
           "the saved ROM is not what the change should make of it")
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def choose_by_name(desktop, folder):
    """Pick the starters by name in the chooser, with the mouse and with the keyboard; after each pick
    nothing of the chooser stays and the main window takes the next click, key and hover."""
    rom = os.path.join(folder, "red.gb")
    expected = os.path.join(folder, "expected.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    subprocess.run([ROM_TOOL, "expect", rom, expected, "54", "A5", "15"], check=True)

    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    fields = [screen.control(main, "spin button", name)
              for name in ("First Pokémon", "Second Pokémon", "Third Pokémon")]

    def chooser(caption):
        """The chooser of a field, once it shows and its search line has the keys."""
        dialog = screen.window(session.app, caption)
        expect(dialog.getRoleName() == "dialog", "the chooser reads as a %s" % dialog.getRoleName())
        screen.wait_for("the search line to have the focus (focus on %s)" % screen.focused(dialog),
                        lambda: screen.focused(dialog) == "Search", timeout=5)
        return dialog

    def selected_row(dialog):
        rows = screen.fresh(screen.control(dialog, "list", "Pokémon"))
        return next((row.name for row in rows if row is not None and "selected" in screen.states(row)), None)

    def back_in(field, shown, tooltip):
        """After a choice: the field shows its text, nothing of the chooser is left, and the
        main window is active with the focus in the field and shows the field's tooltip."""
        screen.wait_for("the field to show %s (it shows %s)" % (shown, screen.text(field)),
                        lambda: screen.text(field) == shown, timeout=5)
        session.only_window("Quenvale")
        screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))
        screen.wait_for("the focus back in %s (it is on %s)" % (field.name, screen.focused(main)),
                        lambda: screen.focused(main) == field.name, timeout=5)
        session.hover(field)
        screen.wait_for("the tooltip \"%s\" (shown: %s)" % (tooltip, screen.tooltip(session.app)),
                        lambda: screen.tooltip(session.app) == tooltip, timeout=8)

    # Before a ROM is open the fields are disabled: no menu, no chooser.
    session.click(fields[0], button="3")
    time.sleep(0.5)
    session.only_window("Quenvale")

    session.open_dialog(main)
    session.type(rom)
    time.sleep(0.5)
    session.keys("Return")
    session.only_window("Quenvale")
    screen.wait_for("the fields to be enabled", lambda: "enabled" in screen.states(fields[0]))

    # The context menu's first entry opens the chooser; a name typed in part and Return pick.
    session.choose_from_menu(fields[0])
    dialog = chooser("First Pokémon")
    session.check_icon("First Pokémon")
    session.type("pi")
    session.photograph("First Pokémon", "chooser")
    session.type("ka")
    screen.wait_for("Pikachu selected", lambda: selected_row(dialog) == "No. 025  Pikachu  (54)", timeout=5)
    session.keys("Return")
    back_in(fields[0], "54", "54: Pikachu (No. 025)")

    # The very next click goes to the second field, and the keys after it.
    session.click(fields[1])
    session.keys("ctrl+a")
    session.type("a5")
    screen.wait_for("the second field to show a5 (it shows %s)" % screen.text(fields[1]),
                    lambda: screen.text(fields[1]) == "a5", timeout=5)

    # The keyboard alone: Tab to the third field, F4, a name, Return.
    session.keys("Tab")
    screen.wait_for("Tab to reach the third field", lambda: screen.focused(main) == "Third Pokémon", timeout=5)
    session.keys("F4")
    chooser("Third Pokémon")
    session.type("mew")
    session.keys("Return")
    back_in(fields[2], "15", "15: Mew (No. 151)")
    expect(screen.fresh(fields[2]).description == "15: Mew (No. 151)",
           "the third field reads: %s" % fields[2].description)

    # Escape leaves the field as it was; the chooser opens on the field's species.
    session.keys("alt+Down")
    dialog = chooser("Third Pokémon")
    expect(selected_row(dialog) == "No. 151  Mew  (15)", "the chooser opened on %s" % selected_row(dialog))
    session.type("pika")
    session.keys("Escape")
    back_in(fields[2], "15", "15: Mew (No. 151)")

    # The mouse alone: the menu, then a double click on the row.
    session.choose_from_menu(fields[1])
    dialog = chooser("Second Pokémon")
    expect(selected_row(dialog) == "No. 019  Rattata  (A5)", "the chooser opened on %s" % selected_row(dialog))
    rows = screen.control(dialog, "list", "Pokémon")
    row = next(item for item in screen.fresh(rows) if item is not None and item.name == "No. 019  Rattata  (A5)")
    session.click(row, repeat="2")
    back_in(fields[1], "A5", "A5: Rattata (No. 019)")

    session.click(screen.control(main, "push button", "Change Pokémons"))
    done = screen.window(session.app, "Done")
    session.only_window("Done")
    session.click(screen.control(done, "push button", "OK"))
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(),
           "the saved ROM is not what the change should make of it")


def name_picked_from_list(desktop, folder):
    """A name picked from the completer's list opens like a typed one, and leaves nothing behind."""
    rom = os.path.join(folder, "blue.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "blue"], check=True)
    original = open(rom, "rb").read()

    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    session.open_dialog(main)
    session.type(os.path.join(folder, "bl"))
    time.sleep(0.5)
    session.keys("Down", "Return")  # picks blue.gb from the list
    time.sleep(0.3)
    session.keys("Return")
    session.only_window("Quenvale")
    screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))

    first = screen.control(main, "spin button", "First Pokémon")
    screen.wait_for("the fields to be enabled", lambda: "enabled" in screen.states(first))
    session.click(first)
    session.keys("ctrl+a")
    session.type("99")
    screen.wait_for("the field to show 99", lambda: screen.text(first) == "99", timeout=5)
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == original, "the ROM changed without OK")


def cancelled_open(desktop, folder):
    """A cancelled open leaves nothing behind; the main window takes the next key and hover."""
    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")

    session.open_dialog(main)
    session.type(folder + "/")
    time.sleep(0.5)
    session.keys("Escape", "Escape")  # the first closes the completer's list, the second the dialog
    session.only_window("Quenvale")
    screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))

    session.hover(screen.control(main, "spin button", "Third Pokémon"))
    screen.wait_for("the tooltip of the third field",
                    lambda: screen.tooltip(session.app) == "This starter is left as it is", timeout=8)
    session.keys("space")  # Open rom still has the focus
    screen.wait_for("the open dialog again", lambda: len(screen.showing_windows(session.app)) > 1)
    session.keys("Escape", "Escape")
    session.only_window("Quenvale")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")


def short_file(desktop, folder):
    """A file too short for Red or Blue is named in a warning, and the change stops with the error box."""
    rom = os.path.join(folder, "short.gb")
    with open(rom, "wb") as file:
        file.write(bytes(range(256)) * 512)  # 128 KiB
    original = open(rom, "rb").read()

    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    session.open_dialog(main)
    session.type(rom)
    time.sleep(0.5)
    session.keys("Return")
    _, reads = screen.alert(session.app)
    expect("does not look like an English Pokémon Red or Blue ROM" in reads, "the warning reads: " + reads)
    session.keys("Return")
    session.only_window("Quenvale")

    session.click(screen.control(main, "push button", "Change Pokémons"))
    screen.window(session.app, "Hacking...")
    _, reads = screen.alert(session.app)
    expect("Invalid SelStart." in reads, "the error box reads: " + reads)
    session.photograph("Quenvale", "error-box")
    session.keys("Return")
    session.only_window("Hacking...")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == original, "the file changed")


CASES = [readme_first_command, change_a_rom, choose_by_name, name_picked_from_list, cancelled_open, short_file]


def main():
    chosen = sys.argv[4:]
    cases = [case for case in CASES if not chosen or case.__name__ in chosen]
    failed = 0
    # One desktop for all: this process reads the first accessibility bus it meets.
    with Desktop() as desktop:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = desktop.env["DISPLAY"]
        for case in cases:
            folder = tempfile.mkdtemp(prefix="quenvale-e2e-")
            started = time.monotonic()
            try:
                case(desktop, folder)
                print("PASS   %s (%.1f s)" % (case.__name__, time.monotonic() - started), flush=True)
            except Exception:
                failed += 1
                print("FAIL!  %s: %s" % (case.__name__, case.__doc__), flush=True)
                traceback.print_exc()
            finally:
                desktop.end_programs()
                shutil.rmtree(folder, ignore_errors=True)
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
