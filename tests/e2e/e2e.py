"""Uses Quenvale as a person does, on a real X server with a window manager:
real clicks and keys through xdotool, and what shows read back over the
accessibility bus and from the X server.

usage: e2e.py SOURCE_DIR PROGRAM ROM_TOOL [CASE...]

With QUENVALE_SCREENSHOTS naming a folder, the windows are photographed
there as they show."""

import os
import select
import shlex
import subprocess
import sys
import time

from cases import red_rom, run_cases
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
    # Alt+F4 as the very first key on a new X server is at times not taken
    # by openbox and reaches the program instead; a key before it avoids that.
    session.keys("Tab")
    session.keys("alt+F4")  # the window manager closes it, as with its close box
    expect(session.ends() == 0, "the program ended with a failure")


def open_by_typing(desktop, rom):
    """Start the program and open rom by typing its name in the open dialog:
    the session, its screen, the main window and its three fields. Nothing of
    the dialog stays, and the main window takes the next key."""
    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = session.check_window("Quenvale")
    fields = [screen.control(main, "spin button", name)
              for name in ("First Pokémon", "Second Pokémon", "Third Pokémon")]
    session.open_dialog(main)
    session.type(rom)
    time.sleep(0.5)  # the name completer shows its list
    session.keys("Return")
    session.only_window("Quenvale")
    screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))
    return session, screen, main, fields


def change_a_rom(desktop, folder):
    """Open a ROM by typing its name, type three numbers, change, save."""
    rom, expected = red_rom(ROM_TOOL, folder)

    session, screen, main, fields = open_by_typing(desktop, rom)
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
    questions = oak_questions(open(rom, "rb").read())
    expect(questions == ["So! You want the\nelectric #MON,\nPIKACHU?", "So! You want the\nnormal #MON,\nRATTATA?",
                         "So! You want the\npsychic #MON,\nMEW?"], "Oak asks: %s" % questions)
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def change_a_gold_rom(desktop, folder):
    """Open the fixture's Gold by typing its name, type a number, keep one,
    type another, change and save: the bytes are the command line's, and
    the fields say the species as the ROM names them."""
    rom = os.path.join(folder, "gold.gbc")
    expected = os.path.join(folder, "expected.gbc")
    subprocess.run([ROM_TOOL, "gold", rom], check=True)
    subprocess.run([PROGRAM, "--starters", "19", "0", "97", "--output", expected, rom], check=True,
                   stdout=subprocess.DEVNULL)

    session, screen, main, fields = open_by_typing(desktop, rom)
    for field, typed in ((fields[0], "19"), (fields[2], "97")):
        session.click(field)
        session.keys("ctrl+a")
        session.type(typed)
        screen.wait_for("the field to show %s (it shows %s)" % (typed, screen.text(field)),
                        lambda: screen.text(field) == typed, timeout=5)
    session.hover(fields[2])
    screen.wait_for("the tooltip of the third field (shown: %s)" % screen.tooltip(session.app),
                    lambda: screen.tooltip(session.app) == "97 MEW (No. 151)", timeout=8)
    session.click(screen.control(main, "push button", "Change Pokémons"))
    session.only_window("Hacking...")
    done = screen.window(session.app, "Done")
    session.only_window("Done")
    session.click(screen.control(done, "push button", "OK"))
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(),
           "the saved ROM is not the command line's change")
    expect(sorted(os.listdir(folder)) == ["expected.gbc", "gold.gbc"], "files left: %s" % os.listdir(folder))


def wait_for_done_with_ok_focused(session):
    """Waits until Done is the program's only window, active, with its OK focused."""
    screen = session.screen
    done = screen.window(session.app, "Done")
    session.only_window("Done")
    screen.wait_for("Done to be active with OK focused (focus on %s)" % screen.focused(done),
                    lambda: "active" in screen.states(done) and screen.focused(done) == "OK", timeout=5)


def change_by_keys(desktop, folder):
    """The whole change by the keyboard alone: Return on Open rom, the path typed, Tab through the
    fields, Return on Change Pokémons and on Done's OK; the ROM holds the change and the program ends."""
    rom, expected = red_rom(ROM_TOOL, folder)

    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    screen.wait_for("the main window to be active", lambda: "active" in screen.states(main))
    screen.wait_for("Open rom to have the focus (it is on %s)" % screen.focused(main),
                    lambda: screen.focused(main) == "Open rom", timeout=5)

    session.keys("Return")
    screen.wait_for("the open dialog", lambda: next(
        (w for w in screen.fresh(session.app)
         if w is not None and w.name != "Quenvale" and "active" in screen.states(w)), None))
    session.type(rom)
    time.sleep(0.5)  # the name completer shows its list
    session.keys("Return")
    session.only_window("Quenvale")
    screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))

    type_starters_by_keys(session, main)
    session.keys("Return")

    session.only_window("Hacking...")
    wait_for_done_with_ok_focused(session)
    session.keys("Return")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(),
           "the saved ROM is not what the change should make of it")
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def escape_leaves_windows_open(desktop, folder):
    """Escape in the main window and in Done does nothing: both stay, and nothing is saved. The
    keypad's Enter presses Change Pokémons; closing Done then ends the program without writing."""
    rom = os.path.join(folder, "red.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    original = open(rom, "rb").read()

    session = start_program(desktop, [PROGRAM, rom])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    first = screen.control(main, "spin button", "First Pokémon")
    screen.wait_for("the fields to be enabled", lambda: "enabled" in screen.states(first))
    screen.wait_for("the main window to be active", lambda: "active" in screen.states(main))
    session.keys("Tab")
    screen.wait_for("Tab to reach the first field", lambda: screen.focused(main) == "First Pokémon", timeout=5)
    session.type("54")
    screen.wait_for("the field to show 54", lambda: screen.text(first) == "54", timeout=5)

    def escape_does_nothing(focus):
        session.keys("Escape")
        time.sleep(0.5)
        session.only_window("Quenvale")
        expect(screen.focused(main) == focus, "Escape moved the focus from %s to %s" % (focus, screen.focused(main)))
        expect(screen.text(first) == "54", "Escape changed the first field to %s" % screen.text(first))

    escape_does_nothing("First Pokémon")
    session.keys("Tab", "Tab", "Tab")
    screen.wait_for("Tab to reach Change Pokémons (focus on %s)" % screen.focused(main),
                    lambda: screen.focused(main) == "Change Pokémons", timeout=5)
    escape_does_nothing("Change Pokémons")
    session.keys("KP_Enter")

    wait_for_done_with_ok_focused(session)
    session.keys("Escape")
    time.sleep(1)
    session.only_window("Done")
    expect(session.process.poll() is None, "Escape in Done ended the program")
    expect(open(rom, "rb").read() == original, "Escape in Done saved the ROM")
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == original, "closing Done saved the ROM")
    expect(os.listdir(folder) == ["red.gb"], "files left: %s" % os.listdir(folder))


def change_to_done_by_keys(session):
    """Types 54, a5, 15 into the fields of the ROM the program opened, by keys, and presses
    Return on Change Pokémons; returns once Done shows with OK focused."""
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    first = screen.control(main, "spin button", "First Pokémon")
    screen.wait_for("the fields to be enabled", lambda: "enabled" in screen.states(first))
    screen.wait_for("the main window to be active", lambda: "active" in screen.states(main))
    type_starters_by_keys(session, main)
    session.keys("Return")
    wait_for_done_with_ok_focused(session)


def type_starters_by_keys(session, main):
    """Types 54, a5, 15 into the three fields by Tab and keys, and Tabs on to Change Pokémons."""
    screen = session.screen
    for name, typed in (("First Pokémon", "54"), ("Second Pokémon", "a5"), ("Third Pokémon", "15")):
        session.keys("Tab")
        screen.wait_for("Tab to reach %s (focus on %s)" % (name, screen.focused(main)),
                        lambda: screen.focused(main) == name, timeout=5)
        field = screen.control(main, "spin button", name)
        session.type(typed)  # over the text, which Tab selects
        screen.wait_for("the field to show %s (it shows %s)" % (typed, screen.text(field)),
                        lambda: screen.text(field) == typed, timeout=5)
    session.keys("Tab")
    screen.wait_for("Tab to reach Change Pokémons (focus on %s)" % screen.focused(main),
                    lambda: screen.focused(main) == "Change Pokémons", timeout=5)


def eevee_from_another_program(rom):
    """Changes the ROM on disk as another program would, with Quenvale's own command line: the
    first starter becomes Eevee. Returns what the file then holds."""
    subprocess.run([PROGRAM, "--starters", "eevee", "0", "0", rom], check=True, stdout=subprocess.DEVNULL)
    return open(rom, "rb").read()


def question_box(session, rom):
    """Waits for the question before saving over a changed ROM, and checks that it names the file
    and has No focused; returns the box."""
    screen = session.screen
    box, reads = screen.alert(session.app)
    expect(box.name == "Quenvale", "the question box is captioned %s" % box.name)
    expect('"%s" was changed by another program since Quenvale opened it' % rom in reads,
           "the question box reads: " + reads)
    expect("Save over it all the same?" in reads, "the question box reads: " + reads)
    screen.wait_for("No to have the focus (focus on %s)" % screen.focused(box),
                    lambda: screen.focused(box) == "No", timeout=5)
    return box


def changed_rom_asks_first(desktop, folder):
    """A ROM that another program changed while Done shows is not saved over on OK: the question
    box asks; No keeps the other program's bytes and Done, and OK with Yes then saves the change."""
    rom, expected = red_rom(ROM_TOOL, folder)
    session = start_program(desktop, [PROGRAM, rom])
    screen = session.screen
    change_to_done_by_keys(session)
    done = screen.window(session.app, "Done")
    others = eevee_from_another_program(rom)

    session.click(screen.control(done, "push button", "OK"))
    box = question_box(session, rom)
    session.photograph("Quenvale", "question-box")
    session.click(screen.control(box, "push button", "No"))
    session.only_window("Done")
    expect(session.process.poll() is None, "No ended the program")
    expect(open(rom, "rb").read() == others, "No wrote over the other program's change")

    session.click(screen.control(done, "push button", "OK"))
    box = question_box(session, rom)
    session.click(screen.control(box, "push button", "Yes"))
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == open(expected, "rb").read(), "Yes did not save the change")
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def changed_rom_asks_first_by_keys(desktop, folder):
    """By keys alone: Return on Done's OK over a ROM that another program changed asks first, and
    Return on the question takes No, as Escape and closing the box (Alt+F4) do; Done stays, and
    closing it writes nothing."""
    rom, _ = red_rom(ROM_TOOL, folder)
    session = start_program(desktop, [PROGRAM, rom])
    screen = session.screen
    change_to_done_by_keys(session)
    others = eevee_from_another_program(rom)

    for answer in ("Return", "Escape", "alt+F4"):
        session.keys("Return")
        question_box(session, rom)
        session.keys(answer)
        wait_for_done_with_ok_focused(session)
        expect(session.process.poll() is None, "%s on the question ended the program" % answer)
        expect(open(rom, "rb").read() == others, "%s on the question wrote over the other program's change" % answer)
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")
    expect(open(rom, "rb").read() == others, "closing Done wrote over the other program's change")
    expect(sorted(os.listdir(folder)) == ["expected.gb", "red.gb"], "files left: %s" % os.listdir(folder))


def oak_questions(rom):
    """Oak's three questions as the game shows them, read through their
    far-text commands in Oak's lab; "#" is the game's POKé character."""
    letters = {0x7F: " ", 0x54: "#", 0x4F: "\n", 0x55: "\n", 0xE6: "?", 0xE7: "!", 0xF4: ","}
    letters.update({0x80 + i: chr(ord("A") + i) for i in range(26)})
    letters.update({0xA0 + i: chr(ord("a") + i) for i in range(26)})
    questions = []
    for pointer in (0x1D19A, 0x1D1A4, 0x1D1AE):
        offset = 0x25 * 0x4000 + rom[pointer + 1] + (rom[pointer + 2] << 8) - 0x4000
        text = rom[offset + 1:rom.index(0x57, offset)]  # after the text's start byte, up to its end
        questions.append("".join(letters.get(byte, "<%02X>" % byte) for byte in text))
    return questions


def choose_by_name(desktop, folder):
    """Pick the starters by name in the chooser, with the mouse and with the keyboard; after each pick
    nothing of the chooser stays and the main window takes the next click, key and hover."""
    rom, expected = red_rom(ROM_TOOL, folder)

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
    # Beside the list shows the ROM's picture of the Pokémon selected.
    session.choose_from_menu(fields[0])
    dialog = chooser("First Pokémon")
    session.check_icon("First Pokémon")
    session.type("pika")
    screen.wait_for("Pikachu selected", lambda: selected_row(dialog) == "No. 025  Pikachu  (54)", timeout=5)
    check_picture(session, dialog, "Pikachu", 25, folder)
    # Under it the card reads as text: the name, number and type, then the ROM's base stats,
    # the moves at level 5 (some deal damage: no sentence that it cannot attack) and the evolution.
    card = ["PIKACHU", "No. 025", "ELECTRIC", "HP 35  Attack 45  Defense 55\nSpeed 65  Special 75",
            "Moves at level 5:\nTHUNDERSHOCK, GROWL", "Evolves into RAICHU with THUNDERSTONE"]
    screen.wait_for("the card of Pikachu (it reads %s)" % screen.labels(dialog),
                    lambda: screen.labels(dialog) == card, timeout=5)
    session.photograph("First Pokémon", "chooser")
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


def ppm_pixels(data):
    """The size and the pixel bytes of a binary PPM image."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    expect(fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM image: %s" % fields)
    return (int(fields[1]), int(fields[2])), data[at + 1:]


def check_picture(session, dialog, name, dex, folder):
    """The chooser shows the fixture's picture of a Pokédex number: an image named after the
    Pokémon over AT-SPI, 112 x 112 on screen, and on screen the picture in its colours, each
    of its pixels a square of 2 x 2 screen pixels."""
    screen = session.screen
    image = screen.wait_for("the picture of %s" % name, lambda: screen.control(dialog, "image", "Picture of " + name),
                            timeout=5)
    x, y, width, height = screen.extents(image)
    expect((width, height) == (112, 112), "the picture is %d x %d" % (width, height))
    expected = os.path.join(folder, "expected.ppm")
    subprocess.run([ROM_TOOL, "picture", expected, str(dex)], check=True)
    time.sleep(0.3)  # let it finish drawing
    shown = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                            "-depth", "8", "ppm:-"], env=session.desktop.env, capture_output=True, check=True).stdout
    expect(ppm_pixels(shown) == ppm_pixels(open(expected, "rb").read()),
           "the screen does not show the picture of %s as the ROM has it" % name)
    os.remove(expected)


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
    session.keys("Down", "Return")  # picks blue.gb from the list, and the dialog takes it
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


def tab_then_close(session, main):
    """Tab from "Open rom" reaches the first field of a window with a ROM
    open, and Alt+F4 then ends the program. (Alt+F4 sent as the very first
    key on a new X server is at times not taken by openbox and reaches the
    program instead; a key before it avoids that.)"""
    screen = session.screen
    screen.wait_for("the main window to be active", lambda: "active" in screen.states(main))
    session.keys("Tab")
    screen.wait_for("Tab to reach the first field (focus on %s)" % screen.focused(main),
                    lambda: screen.focused(main) == "First Pokémon", timeout=5)
    session.keys("alt+F4")
    expect(session.ends() == 0, "the program ended with a failure")


def desktop_entry_opens_rom(desktop, folder):
    """The desktop entry's command, as a file manager runs it for a ROM, starts with the ROM open."""
    rom = os.path.join(folder, "Pokemon Red.gb")
    subprocess.run([ROM_TOOL, "retail", rom, "red"], check=True)
    original = open(rom, "rb").read()
    entry = os.path.join(SOURCE_DIR, "desktop", "invalid.quenvale.Quenvale.desktop")
    exec_line = next(line[len("Exec="):] for line in open(entry, encoding="utf-8").read().splitlines()
                     if line.startswith("Exec="))
    argv = shlex.split(exec_line)
    expect(argv == ["quenvale", "%f"], "the entry runs %s" % argv)
    # %f is one local file; the program is the one under test, not an installed one.
    session = start_program(desktop, [PROGRAM if word == "quenvale" else rom if word == "%f" else word
                                      for word in argv])
    screen = session.screen
    main = session.check_window("Quenvale")
    session.only_window("Quenvale")
    first = screen.control(main, "spin button", "First Pokémon")
    screen.wait_for("the fields to be enabled", lambda: "enabled" in screen.states(first))
    for name in ("Second Pokémon", "Third Pokémon"):
        expect("enabled" in screen.states(screen.control(main, "spin button", name)), name + " is not enabled")
    expect("enabled" in screen.states(screen.control(main, "push button", "Change Pokémons")),
           "Change Pokémons is not enabled")
    expect(screen.fresh(first).description == "This starter stays Charmander (B0)",
           "the first field tells: %s" % screen.fresh(first).description)
    tab_then_close(session, main)
    expect(open(rom, "rb").read() == original, "the ROM changed without OK")


def named_rom_boxes(desktop, folder):
    """A named file that is not Red or Blue gets the warning over the new window, and one that
    cannot be read the error box, after which the window stays empty."""
    other = os.path.join(folder, "other.gb")
    with open(other, "wb") as file:
        file.write(bytes(range(256)) * 4096)  # 1 MiB, not laid out as Red or Blue
    for rom, reads, opened in ((other, "does not look like an English Pokémon Red or Blue ROM", True),
                               (os.path.join(folder, "missing.gb"), "Could not open", False)):
        session = start_program(desktop, [PROGRAM, rom])
        screen = session.screen
        _, text = screen.alert(session.app)
        expect(reads in text, "the box reads: " + text)
        session.keys("Return")
        main = screen.window(session.app, "Quenvale")
        session.only_window("Quenvale")
        screen.wait_for("the main window to be active again", lambda: "active" in screen.states(main))
        first = screen.control(main, "spin button", "First Pokémon")
        expect(("enabled" in screen.states(first)) == opened, "the fields are %s" % screen.states(first))
        if opened:
            tab_then_close(session, main)
        else:
            session.keys("alt+F4")
            expect(session.ends() == 0, "the program ended with a failure")
    expect(sorted(os.listdir(folder)) == ["other.gb"], "files: %s" % os.listdir(folder))


def drag_and_drop(session, what):
    """Drags what (drag_source's arguments) from another program onto the
    main window with the mouse. Returns the drop action that the window took
    (0 when it refused) and the program dragged from, which stays to hand the
    dragged data over until it is ended."""
    source = session.desktop.start([os.path.join(os.path.dirname(ROM_TOOL), "drag_source"), *what],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    window_id = session.xdotool("search", "--sync", "--onlyvisible", "--pid", str(source.pid)).split()[0]
    geometry = dict(line.split("=") for line in session.xdotool("getwindowgeometry", "--shell", window_id).split())
    x, y = int(geometry["X"]) + int(geometry["WIDTH"]) // 2, int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2
    target_x, target_y = session.screen.centre(session.screen.window(session.app, "Quenvale"))
    session.xdotool("mousemove", "--sync", str(x), str(y), "mousedown", "1")
    steps = 20  # the drag moves as a hand does, so that each window sees it come
    for step in range(1, steps + 1):
        session.xdotool("mousemove", "--sync", str(x + (target_x - x) * step // steps),
                        str(y + (target_y - y) * step // steps), "sleep", "0.05")
    session.xdotool("sleep", "0.3", "mouseup", "1")
    ready, _, _ = select.select([source.stdout], [], [], 10)
    expect(ready, "the drag did not end")
    return int(source.stdout.readline()), source


def end(process):
    process.terminate()
    process.wait()


def dropped_rom(desktop, folder):
    """Two files, a folder and text dragged from another program are refused; one ROM file opens."""
    red = os.path.join(folder, "red.gb")
    blue = os.path.join(folder, "blue.gb")
    subprocess.run([ROM_TOOL, "retail", red, "red"], check=True)
    subprocess.run([ROM_TOOL, "retail", blue, "blue"], check=True)
    session = start_program(desktop, [PROGRAM])
    screen = session.screen
    main = screen.window(session.app, "Quenvale")
    first = screen.control(main, "spin button", "First Pokémon")

    for what in ([red, blue], [folder], ["--text", red]):
        action, source = drag_and_drop(session, what)
        expect(action == 0, "a drop of %s was taken" % what)
        time.sleep(0.5)
        expect("enabled" not in screen.states(first), "a drop of %s opened something" % what)
        session.only_window("Quenvale")
        end(source)
    action, source = drag_and_drop(session, [red])
    expect(action != 0, "the drop of one ROM was refused")
    screen.wait_for("the fields to be enabled", lambda: "enabled" in screen.states(first))
    end(source)
    expect(screen.fresh(first).description == "This starter stays Charmander (B0)",
           "the first field tells: %s" % screen.fresh(first).description)
    session.only_window("Quenvale")
    tab_then_close(session, main)


CASES = [readme_first_command, change_a_rom, change_a_gold_rom, change_by_keys, escape_leaves_windows_open, changed_rom_asks_first,
         changed_rom_asks_first_by_keys, choose_by_name,
         name_picked_from_list, cancelled_open, short_file, desktop_entry_opens_rom, named_rom_boxes, dropped_rom]


def main():
    chosen = sys.argv[4:]
    cases = [case for case in CASES if not chosen or case.__name__ in chosen]
    # One desktop for all: this process reads the first accessibility bus it meets.
    with Desktop() as desktop:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = desktop.env["DISPLAY"]
        return run_cases(cases, lambda case, folder: case(desktop, folder), desktop.end_programs)


if __name__ == "__main__":
    sys.exit(main())
