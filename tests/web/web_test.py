#!/usr/bin/python3
"""The web page used as a person uses it, in headless Chromium driven over
WebDriver: the fixture ROM chosen through the file button, names typed and
keys pressed; every download compared byte for byte with what the command
line writes for the same ROM and starters.

    web_test.py PAGE QUENVALE ROM_TOOL NODE_MODULES [TEST...]

PAGE is build/web/quenvale.html, QUENVALE the command line program,
ROM_TOOL the tests' rom_tool and NODE_MODULES the folder that
npm_packages.sh installed axe-core into; the TESTs named run, or all. With QUENVALE_SCREENSHOTS=DIR it also saves
the README's screenshots of the page there."""
import base64
import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import zip_cases  # noqa: E402
from pngimage import png_pixels, ppm_pixels  # noqa: E402

PAGE, QUENVALE, ROM_TOOL, NODE_MODULES = (pathlib.Path(argument).resolve() for argument in sys.argv[1:5])
CHOSEN = sys.argv[5:]
WORK = pathlib.Path(tempfile.mkdtemp(prefix="quenvale-web-"))
DOWNLOADS = WORK / "downloads"
FIELDS = ["First", "Second", "Third"]
# How long a step may take before the test gives up on it: a bound, not a
# measurement.
PATIENCE = 20


def wait_for(what, condition):
    deadline = time.monotonic() + PATIENCE
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.02)


def run(*command):
    return subprocess.run([str(part) for part in command], check=True, capture_output=True, text=True).stdout


def command_line_output(rom, starters, extension, force=False):
    """The bytes that quenvale writes for the change: the ROM with --output,
    a patch with --patch."""
    out = WORK / f"cli{extension}"
    option = "--patch" if extension in (".bps", ".ips") else "--output"
    run(QUENVALE, "--starters", *starters, *(["--force"] if force else []), option, out, rom)
    data = out.read_bytes()
    out.unlink()
    return data


class Browser:
    """Headless Chromium on the page, with its downloads in DOWNLOADS and
    its network log kept."""

    def __init__(self, url=None, width=1280, height=1000):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", f"--window-size={width},{height}",
                         "--force-device-scale-factor=1", "--lang=en-US"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        options.add_experimental_option("prefs", {"download.default_directory": str(DOWNLOADS),
                                                  "download.prompt_for_download": False})
        self.driver = webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"), options=options)
        self.url = url or PAGE.as_uri()
        self.reload()

    def reload(self):
        self.driver.get(self.url)
        wait_for("the core to start", lambda: self.by_id("rom-file").is_enabled())

    def quit(self):
        self.driver.quit()

    def by_id(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def text(self, element_id):
        return self.script("return document.getElementById(arguments[0]).textContent", element_id)

    def choose_file(self, path, expect_opened=True):
        if expect_opened:  # emptied here, and filled again by the page once the ROM is open
            self.script("document.getElementById('rom-shown').textContent = ''")
        self.by_id("rom-file").send_keys(str(path))
        if expect_opened:
            wait_for("the ROM to open", lambda: self.text("rom-shown") and self.text("rom-error") == "")
        # The file input keeps the name; clear it so that the same file can be chosen again.
        self.script("document.getElementById('rom-file').value = ''")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_starter(self, field, text):
        # Selecting the text and typing over it, as a person does: WebDriver's
        # clear would also leave the field.
        self.by_id(f"starter-{field}").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.BACKSPACE, *([text] if text else []))

    def take(self, field, text):
        """Types text in a starter's field and takes the first match with Enter."""
        self.type_starter(field, text)
        self.by_id(f"starter-{field}").send_keys(Keys.ENTER)

    def card(self, field):
        return self.script("""
            const card = document.getElementById('starter-' + arguments[0]).closest('.starter').querySelector('.card');
            if (card.hidden) return null;
            const text = (part) => card.querySelector('.card-' + part).textContent;
            return {picture: card.querySelector('.picture').getAttribute('aria-label'),
                    name: text('name'), number: text('number'), types: text('types'), stats: text('stats'),
                    moves: text('moves'), attack: text('attack'), evolutions: text('evolutions')};""", field)

    def kept(self, field):
        return self.script("return document.getElementById('starter-' + arguments[0]).closest('.starter')"
                           ".querySelector('.kept').textContent", field)

    def download(self, button):
        """Presses a download button and gives the file's name and bytes."""
        self.clear_downloads()
        self.by_id(button).click()
        return self.downloaded()

    def clear_downloads(self):
        for old in DOWNLOADS.iterdir():
            old.unlink()

    def downloaded(self):
        def finished():
            # Chromium writes to a hidden or .crdownload name, then renames.
            names = [path.name for path in DOWNLOADS.iterdir()]
            files = [DOWNLOADS / name for name in names if not name.startswith(".") and not name.endswith(".crdownload")]
            return files if files and len(files) == len(names) else None
        files = wait_for("the download", finished)
        assert len(files) == 1, files
        return files[0].name, files[0].read_bytes()

    def requests(self):
        """The addresses the page asked for, from the browser's own log."""
        addresses = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                addresses.append(message["params"]["request"]["url"])
        return addresses

    def drop(self, files, folder=False):
        """Drops files (name: bytes) on the page as another program does;
        folder drops one folder of that name instead."""
        self.script("""
            const [files, folder] = arguments;
            const dropped = Object.entries(files).map(([name, text]) =>
                new File([Uint8Array.from(atob(text), (c) => c.charCodeAt(0))], name));
            const transfer = new DataTransfer();
            dropped.forEach((file) => transfer.items.add(file));
            let data = transfer;
            if (folder)
                data = {files: [{name: folder, size: 0}], items: [{kind: 'file', webkitGetAsEntry: () => ({isDirectory: true})}]};
            const event = new Event('drop', {bubbles: true, cancelable: true});
            Object.defineProperty(event, 'dataTransfer', {value: data});
            document.querySelector('main').dispatchEvent(event);""",
            {name: base64.b64encode(data).decode() for name, data in files.items()}, folder)


def fixture(name, game, built="retail"):
    """The fixture's Red or Blue; built "moved", with its code elsewhere."""
    path = WORK / name
    run(ROM_TOOL, built, path, game)
    return path


TESTS = []


def test(function):
    TESTS.append(function)
    return function


# The downloads of each button for a table of ROMs and choices, against the
# command line: (ROM, what is typed in each field ("" keeps the starter),
# the command line's starters, whether the ROM needs "Change it all the same"
# and what its warning says it lacks).
HALF_GAME_LACKS = " (its Poké Balls are found, but not: the rival's first parties)"
DOWNLOAD_CASES = [
    ("red.gb", ["pika", "rattata", "151"], ["pikachu", "rattata", "mew"], False, ""),
    ("blue.gb", ["mr mime", "", "eev"], ["mr.mime", "0", "eevee"], False, ""),
    ("red.gb", ["", "", ""], ["0", "0", "0"], False, ""),
    ("moved.gb", ["pika", "", "151"], ["pikachu", "0", "mew"], False, ""),
    ("other.gbc", ["hitmonchan", "kangaskhan", "025"], ["hitmonchan", "kangaskhan", "pikachu"], True, ""),
    ("halfgame.gb", ["pika", "", ""], ["pikachu", "0", "0"], True, HALF_GAME_LACKS),
]


@test
def downloads_are_the_command_lines_bytes(browser):
    roms = {"red.gb": fixture("red.gb", "red"), "blue.gb": fixture("blue.gb", "blue"),
            "moved.gb": fixture("moved.gb", "blue", "moved")}
    roms["other.gbc"] = WORK / "other.gbc"  # 1 MiB whose starter places disagree: no Red or Blue
    roms["other.gbc"].write_bytes(bytes(range(256)) * 4096)
    # Red with its Cerulean City parties cut short: changed, it would be half a game.
    half = bytearray(roms["red.gb"].read_bytes())
    half[0x3A1FF:0x3A201] = b"\xff\x00"
    roms["halfgame.gb"] = WORK / "halfgame.gb"
    roms["halfgame.gb"].write_bytes(bytes(half))
    for rom_name, typed, starters, force, lacks in DOWNLOAD_CASES:
        case = f"{rom_name} {typed}"
        rom = roms[rom_name]
        browser.choose_file(rom)
        assert browser.text("rom-shown") == run(QUENVALE, "--show", rom).strip(), case
        buttons = ["download-rom", "download-bps", "download-ips"]
        assert all(browser.by_id(button).is_enabled() != force for button in buttons), case
        if force:
            assert browser.by_id("force-row").is_displayed(), case
            warning = browser.text("rom-warning")
            assert warning == f'"{rom_name}" does not look like an English Pokémon Red or Blue ROM{lacks}. ' \
                              "Changing it may break the game.", warning
            browser.by_id("force").click()
        for field, text in enumerate(typed):
            if text:
                browser.take(field, text)
        stem = rom_name.rsplit(".", 1)[0]
        for button, name, extension in [("download-rom", f"{stem}-starters.{rom_name.rsplit('.', 1)[1]}", ".gb"),
                                        ("download-bps", f"{stem}.bps", ".bps"),
                                        ("download-ips", f"{stem}.ips", ".ips")]:
            got_name, data = browser.download(button)
            assert got_name == name, (case, got_name)
            assert data == command_line_output(rom, starters, extension, force), (case, button)
        changed = WORK / "changed.gb"
        changed.write_bytes(command_line_output(rom, starters, ".gb", force))
        assert browser.text("change-shown") == "The changed ROM:\n" + run(QUENVALE, "--show", changed).strip(), case


# Gold: the page says what the command line says, takes the ROM's own names
# and numbers, and downloads the command line's bytes; the egg is refused.
@test
def gold_downloads_are_the_command_lines_bytes(browser):
    rom = WORK / "gold.gbc"
    run(ROM_TOOL, "gold", rom)
    browser.choose_file(rom)
    assert browser.text("rom-shown") == run(QUENVALE, "--show", rom).strip()
    assert browser.text("rom-warning") == ""
    for field, text in enumerate(["pika", "", "151"]):
        if text:
            browser.take(field, text)
    card = browser.card(0)
    assert (card["name"], card["number"], card["types"]) == ("PIKACHU", "No. 025", "ELECTRIC"), card
    assert card["picture"] == "Picture of PIKACHU" and card["moves"].startswith("Moves at level 5:"), card
    for button, extension in [("download-rom", ".gb"), ("download-bps", ".bps"), ("download-ips", ".ips")]:
        _, data = browser.download(button)
        assert data == command_line_output(rom, ["19", "0", "97"], extension, False), button


# The card of a Pokémon as the desktop chooser's card shows it, for the
# fixture: (typed, name, number, types, stats, moves, attack, evolutions).
CANNOT_ATTACK = "At level 5 it cannot attack:\nnone of its moves deals damage."
CARD_CASES = [
    ("pika", "Pikachu", "No. 025", "HP 35  Attack 45  Defense 55\nSpeed 65  Special 75",
     "Moves at level 5:\nTHUNDERSHOCK, GROWL", "", "Evolves into RAICHU with THUNDERSTONE"),
    ("abra", "Abra", "No. 063", "HP 73  Attack 83  Defense 93\nSpeed 103  Special 113",
     "Moves at level 5:\nTELEPORT", CANNOT_ATTACK, "Evolves into KADABRA at level 16"),
    ("kadabra", "Kadabra", "No. 064", "HP 74  Attack 84  Defense 94\nSpeed 104  Special 114",
     "Moves at level 5:\nTELEPORT, CONFUSION,\nDISABLE", "", "Evolves into ALAKAZAM by trade"),
    ("eevee", "Eevee", "No. 133", "HP 43  Attack 53  Defense 63\nSpeed 73  Special 83", "Moves at level 5:\nTACKLE, GROWL",
     "", "Evolves into FLAREON with FIRE STONE\nEvolves into JOLTEON with THUNDERSTONE\nEvolves into VAPOREON with WATER STONE"),
    ("151", "Mew", "No. 151", "HP 61  Attack 71  Defense 81\nSpeed 91  Special 101", "Moves at level 5:\nPOUND", "",
     "Does not evolve"),
]


@test
def cards_show_the_roms_facts_and_picture(browser):
    browser.choose_file(fixture("red.gb", "red"))
    assert browser.kept(0) == "kept: Charmander"
    assert browser.card(0)["picture"] == "Picture of Charmander"
    for typed, name, number, stats, moves, attack, evolutions in CARD_CASES:
        browser.take(1, typed)
        card = browser.card(1)
        assert browser.kept(1) == "", typed
        assert card["picture"] == f"Picture of {name}", card
        assert (card["name"], card["number"]) == (name.upper(), number), card
        assert (card["stats"], card["moves"], card["attack"], card["evolutions"]) == (stats, moves, attack, evolutions), card
    browser.take(2, "pika")
    assert browser.card(2)["types"] == "ELECTRIC"
    # The picture as the screen shows it, 2 x 2 pixels a pixel, against the
    # fixture's picture in its colours.
    canvas = browser.driver.find_element(By.CSS_SELECTOR, "#balls .starter:nth-child(3) .picture")
    shown = png_pixels(canvas.screenshot_as_png)
    expected_file = WORK / "pikachu.ppm"
    run(ROM_TOOL, "picture", expected_file, "25")
    expected = ppm_pixels(expected_file.read_bytes())
    assert shown[:2] == expected[:2] == (112, 112), (shown[:2], expected[:2])
    differing = sum(a != b for row_a, row_b in zip(shown[2], expected[2]) for a, b in zip(row_a, row_b))
    assert differing == 0, f"{differing} pixels differ from the fixture's picture"


@test
def searching_choosing_and_restoring_by_keys_and_mouse(browser):
    browser.choose_file(fixture("red.gb", "red"))
    search = browser.by_id("starter-0")
    # Up and Down move among the matches, Enter takes the one selected.
    browser.type_starter(0, "nido")
    options = browser.driver.find_elements(By.CSS_SELECTOR, "#starter-0-options [role=option]")
    names = [option.text.split(" (")[0] for option in options]
    assert names[:3] == ["Nidoran♀", "Nidorina", "Nidoqueen"], names
    search.send_keys(Keys.DOWN, Keys.DOWN, Keys.UP, Keys.DOWN)
    assert search.get_attribute("aria-activedescendant") == options[2].get_attribute("id")
    search.send_keys(Keys.ENTER)
    assert search.get_attribute("value") == "Nidoqueen"
    assert browser.card(0)["name"] == "NIDOQUEEN"
    # Escape restores what was taken; so does leaving the field.
    browser.type_starter(0, "char")
    search.send_keys(Keys.DOWN, Keys.ESCAPE)
    assert search.get_attribute("value") == "Nidoqueen" and browser.card(0)["name"] == "NIDOQUEEN"
    assert browser.by_id("starter-0-options").get_attribute("hidden") is not None
    # The Pokédex number finds its Pokémon first.
    browser.type_starter(0, "25")
    assert browser.driver.find_element(By.CSS_SELECTOR, "#starter-0-options [role=option]").text == "Pikachu (No. 025)"
    # The mouse takes an option too.
    browser.driver.find_elements(By.CSS_SELECTOR, "#starter-0-options [role=option]")[1].click()
    taken = search.get_attribute("value")
    assert taken != "Pikachu" and browser.card(0)["name"] == taken.upper(), taken
    # An emptied field keeps the ROM's starter again.
    browser.type_starter(0, "")
    search.send_keys(Keys.ENTER)
    assert browser.kept(0) == "kept: Charmander" and browser.card(0)["name"] == "CHARMANDER"
    # A search that finds nothing shows no list, and Enter takes nothing.
    browser.type_starter(1, "agumon")
    browser.by_id("starter-1").send_keys(Keys.ENTER)
    assert browser.by_id("starter-1-options").get_attribute("hidden") is not None
    assert browser.kept(1) == "kept: Squirtle"


@test
def random_draws_by_the_command_lines_rule(browser):
    browser.choose_file(fixture("red.gb", "red"))
    browser.take(1, "pika")  # the second is set, the third keeps Bulbasaur
    for _ in range(40):
        for field in (0, 2):
            browser.by_id(f"starter-{field}").find_element(By.XPATH, "..").find_element(By.CLASS_NAME, "random").click()
        first, second, third = (browser.card(field)["name"] for field in range(3))
        assert len({first, second, third}) == 3, (first, second, third)
    # The three kept starters are never drawn for a field that keeps none of them.
    browser.take(0, "")
    browser.take(1, "")
    browser.take(2, "")
    for _ in range(40):
        browser.by_id("starter-1").find_element(By.XPATH, "..").find_element(By.CLASS_NAME, "random").click()
        assert browser.card(1)["name"] not in ("CHARMANDER", "BULBASAUR"), browser.card(1)["name"]


# Files that are not opened: (what, how it comes, the message). After each,
# the ROM open before stays open and the page goes on changing it.
def bad_inputs():
    big = WORK / "big.gb"
    with big.open("wb") as file:
        file.truncate(8 * 1024 * 1024 + 1)
    empty = WORK / "empty.gb"
    empty.write_bytes(b"")
    return [
        ("too large", lambda browser: browser.choose_file(big, expect_opened=False),
         'Could not open "big.gb": The file is too large to be a Game Boy ROM (more than 8 MiB)'),
        ("empty", lambda browser: browser.choose_file(empty, expect_opened=False),
         'Could not open "empty.gb": The file is empty'),
        ("several files dropped", lambda browser: browser.drop({"a.gb": b"a", "b.gb": b"b"}),
         "Drop one ROM file, not several files."),
        ("a folder dropped", lambda browser: browser.drop({}, folder="roms"),
         '"roms" is a folder; drop one ROM file.'),
        ("an empty file dropped", lambda browser: browser.drop({"nothing.gb": b""}),
         'Could not open "nothing.gb": The file is empty'),
    ]


@test
def bad_files_get_their_message_and_the_page_goes_on(browser):
    red = fixture("red.gb", "red")
    browser.choose_file(red)
    shown = browser.text("rom-shown")
    browser.take(0, "pika")
    for what, give, message in bad_inputs():
        give(browser)
        wait_for(what, lambda: browser.text("rom-error"))
        assert browser.text("rom-error") == message, (what, browser.text("rom-error"))
        assert browser.text("rom-shown") == shown, what
        assert browser.by_id("starter-0").get_attribute("value") == "Pikachu", what
    _, data = browser.download("download-rom")
    assert data == command_line_output(red, ["pikachu", "0", "0"], ".gb")
    # One ROM dropped opens; the message goes.
    browser.drop({"blue.gb": fixture("blue.gb", "blue").read_bytes()})
    wait_for("the dropped ROM", lambda: browser.text("rom-shown").startswith("English Pokémon Blue"))
    assert browser.text("rom-error") == ""
    # A file too short for the places, changed all the same: the core's error,
    # and the page goes on.
    short = WORK / "short.gb"
    short.write_bytes(bytes(1000))
    browser.choose_file(short)
    assert browser.text("rom-shown") == "not English Red or Blue\nStarters: unknown"
    assert browser.kept(0) == "left as it is"
    browser.by_id("force").click()
    browser.take(0, "pika")
    browser.by_id("download-rom").click()
    assert browser.text("change-error") == "Invalid SelStart", browser.text("change-error")
    assert not list(DOWNLOADS.glob("short*"))
    browser.choose_file(red)
    assert not browser.by_id("force-row").is_displayed()
    assert browser.download("download-bps")[1] == command_line_output(red, ["0", "0", "0"], ".bps")


@test
def zipped_roms_open_and_bad_zips_are_refused(browser):
    """The table of zips: a good one opens as the ROM inside, named after
    it; a bad one gets its message, and the ROM open before stays open."""
    folder = WORK / "zips"
    folder.mkdir(exist_ok=True)
    table = zip_cases.cases(ROM_TOOL, folder)
    blue = fixture("blue.gb", "blue")
    for case in table:
        browser.choose_file(blue)
        browser.take(0, "pika")
        shown = browser.text("rom-shown")
        browser.choose_file(case["file"], expect_opened=False)
        if case["opens"]:
            rom = pathlib.Path(case["opens"]["rom"])
            wait_for(case["name"], lambda: browser.by_id("starter-0").get_attribute("value") == "")
            assert browser.text("rom-error") == "", (case["name"], browser.text("rom-error"))
            assert browser.text("rom-shown") == run(QUENVALE, "--show", rom).strip(), case["name"]
            browser.take(0, "mew")
            name, data = browser.download("download-rom")
            stem, extension = case["opens"]["name"].rsplit(".", 1)
            assert name == f"{stem}-starters.{extension}", (case["name"], name)
            assert data == command_line_output(rom, ["mew", "0", "0"], ".gb"), case["name"]
        else:
            wait_for(case["name"], lambda: browser.text("rom-error"))
            assert browser.text("rom-error") == case["message"], (case["name"], browser.text("rom-error"))
            assert browser.text("rom-shown") == shown, case["name"]
            assert browser.by_id("starter-0").get_attribute("value") == "Pikachu", case["name"]
            _, data = browser.download("download-rom")
            assert data == command_line_output(blue, ["pikachu", "0", "0"], ".gb"), case["name"]
    # A zip dropped on the page opens as well.
    browser.drop({"dropped.zip": (folder / "red.zip").read_bytes()})
    wait_for("the dropped zip", lambda: browser.text("rom-shown").startswith("English Pokémon Red"))
    assert browser.download("download-rom")[0] == "red-starters.gb"


@test
def the_whole_flow_by_keyboard_alone(browser):
    red = fixture("red.gb", "red")
    browser.choose_file(red)
    browser.script("document.getElementById('rom-file').focus()")  # where the focus is after choosing

    def focused():
        return browser.script("""
            const element = document.activeElement;
            const style = getComputedStyle(element);
            return [element.id || element.className || element.tagName, element.matches(':focus-visible'),
                    style.outlineStyle, style.outlineWidth];""")

    def tab_to(expected):
        browser.keys(Keys.TAB)
        name, visible, outline, width = focused()
        assert name == expected, (name, expected)
        assert visible and outline != "none" and width != "0px", (name, visible, outline, width)

    tab_to("starter-0")
    browser.keys("abra", Keys.ENTER)
    tab_to("random")
    tab_to("starter-1")
    browser.keys("pi", Keys.DOWN, Keys.ENTER)  # Pidgey, Pidgeotto, ...: the second
    tab_to("random")
    browser.keys(Keys.ENTER)  # draws the second instead
    tab_to("starter-2")
    browser.keys("char", Keys.DOWN, Keys.ESCAPE)  # nothing taken: it keeps Bulbasaur
    tab_to("random")
    tab_to("download-rom")
    browser.clear_downloads()
    browser.keys(Keys.ENTER)
    name, data = browser.downloaded()
    second = browser.text("change-shown").split("\n")[3]
    assert second.startswith("Second: "), second
    drawn = second.split()[1]
    assert data == command_line_output(red, ["abra", drawn, "0"], ".gb"), drawn
    tab_to("download-bps")
    tab_to("download-ips")
    browser.clear_downloads()
    browser.keys(Keys.SPACE)
    name, data = browser.downloaded()
    assert name == "red.ips" and data == command_line_output(red, ["abra", drawn, "0"], ".ips")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


@test
def nothing_leaves_the_machine(browser):
    """From disk and from a static server: the page asks for nothing but
    itself (the WebAssembly comes out of the page's own text, the downloads
    out of its memory), and stores nothing."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(PAGE.parent)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        served = Browser(f"http://127.0.0.1:{server.server_address[1]}/{PAGE.name}")
        try:
            for each in (browser, served):
                each.reload()
                each.choose_file(fixture("red.gb", "red"))
                each.take(0, "pika")
                each.download("download-rom")
                each.download("download-bps")
                asked = [address for address in each.requests()
                         if not address.startswith(("data:", "blob:")) and address != each.url]
                assert asked == [], asked
                assert each.script("return [document.cookie, localStorage.length, sessionStorage.length]") == ["", 0, 0]
                errors = [entry for entry in each.driver.get_log("browser") if entry["level"] == "SEVERE"]
                assert errors == [], errors
        finally:
            served.quit()
    finally:
        server.shutdown()


def serve(folder):
    """A static server of folder on 127.0.0.1, in a thread of its own, and its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def stop(server):
    server.shutdown()
    server.server_close()


@test
def the_site_installs_and_works_offline(browser):
    """build/web/site/ served: Chromium finds it installable, with no error in
    its manifest; its service worker takes the page over on the first visit;
    with the server stopped, the page reloads from the worker's cache, opens
    the fixture and downloads the command line's bytes."""
    server, address = serve(PAGE.parent / "site")
    try:
        site = Browser(address)
    except Exception:
        stop(server)
        raise
    try:
        assert site.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"] == []
        manifest = site.driver.execute_cdp_cmd("Page.getAppManifest", {})
        assert manifest["url"] == address + "manifest.webmanifest" and manifest["errors"] == [], manifest
        parsed = json.loads(manifest["data"])
        assert (parsed["display"], parsed["start_url"], parsed["scope"]) == ("standalone", "./", "./"), parsed
        icons = {(icon["sizes"], icon.get("purpose", "any")) for icon in parsed["icons"]}
        assert icons == {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}, icons
        wait_for("the worker to control the page", lambda: site.script("return !!navigator.serviceWorker.controller"))
        wait_for("the worker to cache the site", lambda: site.script(
            "return caches.keys().then((names) => names.length === 1 && caches.open(names[0]))"
            ".then((cache) => cache && cache.keys()).then((kept) => kept && kept.length)") == 6)
        stop(server)
        server = None
        site.reload()
        red = fixture("red.gb", "red")
        site.choose_file(red)
        site.take(0, "pika")
        assert site.download("download-rom")[1] == command_line_output(red, ["pikachu", "0", "0"], ".gb")
        asked = {url for url in site.requests() if not url.startswith(("data:", "blob:"))}
        assert asked <= {address + name for name in ("", "manifest.webmanifest", "serviceworker.js", "index.html",
                                                     "icon-192.png", "icon-512.png", "icon-maskable-512.png")}, asked
        errors = [entry for entry in site.driver.get_log("browser") if entry["level"] == "SEVERE"]
        assert errors == [], errors
    finally:
        site.quit()
        if server:
            stop(server)


@test
def a_new_build_replaces_the_old_cache(browser):
    """A visit after a new build is on the host: the new worker fills its
    own cache and deletes the old one, and the next visit shows the new
    page."""
    folder = WORK / "site"
    shutil.copytree(PAGE.parent / "site", folder)
    server, address = serve(folder)
    site = None
    try:
        site = Browser(address)
        names = "return caches.keys()"
        wait_for("the worker to control the page", lambda: site.script("return !!navigator.serviceWorker.controller"))
        old = wait_for("the first cache", lambda: site.script(names))
        # The new build: another page, and a worker with another cache name.
        page = (folder / "index.html").read_text()
        (folder / "index.html").write_text(page.replace("<h1>Quenvale</h1>", "<h1>Quenvale, built again</h1>"))
        worker = (folder / "serviceworker.js").read_text()
        (folder / "serviceworker.js").write_text(worker.replace(old[0].rsplit(" ", 1)[1], "0123456789abcdef"))
        site.reload()
        new = [old[0].rsplit(" ", 1)[0] + " 0123456789abcdef"]
        wait_for("the new cache alone", lambda: site.script(names) == new)
        site.reload()
        assert site.driver.find_element(By.TAG_NAME, "h1").text == "Quenvale, built again"
    finally:
        if site:
            site.quit()
        stop(server)


def tap(browser, element):
    """A finger's tap on the middle of an element, as the touch screen sends it."""
    browser.script("arguments[0].scrollIntoView({block: 'center'})", element)
    box = browser.script("const box = arguments[0].getBoundingClientRect();"
                         "return [box.left + box.width / 2, box.top + box.height / 2]", element)
    point = [{"x": box[0], "y": box[1]}]
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def small_controls(browser):
    """The controls shown that are smaller than 24 x 24 CSS pixels."""
    return browser.script("""
        return [...document.querySelectorAll('input, button, [role=option]')]
            .filter((element) => element.getClientRects().length > 0)
            .map((element) => [element.id || element.className || element.tagName, element.getBoundingClientRect()])
            .filter(([, box]) => box.width < 24 || box.height < 24)
            .map(([name, box]) => name + ': ' + box.width + ' x ' + box.height);""")


@test
def a_phone_takes_a_pokemon_by_taps(browser):
    """At 360 x 740 with a touch screen: a tap on a picker, the name typed,
    a tap on an option takes that Pokémon; every control is at least
    24 x 24 CSS pixels."""
    cdp = browser.driver.execute_cdp_cmd
    cdp("Emulation.setDeviceMetricsOverride", {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        browser.reload()
        assert small_controls(browser) == [], small_controls(browser)
        red = fixture("red.gb", "red")
        browser.choose_file(red)
        search = browser.by_id("starter-1")
        tap(browser, search)
        assert browser.script("return document.activeElement.id") == "starter-1"
        cdp("Input.insertText", {"text": "nido"})
        options = browser.driver.find_elements(By.CSS_SELECTOR, "#starter-1-options [role=option]")
        assert small_controls(browser) == [], small_controls(browser)
        tap(browser, options[2])
        assert search.get_attribute("value") == "Nidoqueen" and browser.card(1)["name"] == "NIDOQUEEN"
        assert browser.by_id("starter-1-options").get_attribute("hidden") is not None
        browser.clear_downloads()
        tap(browser, browser.by_id("download-rom"))
        assert browser.downloaded()[1] == command_line_output(red, ["0", "nidoqueen", "0"], ".gb")
        assert small_controls(browser) == [], small_controls(browser)
        other = WORK / "other.gbc"  # no Red or Blue: the box to tick shows
        other.write_bytes(bytes(range(256)) * 4096)
        browser.choose_file(other)
        assert browser.by_id("force").is_displayed() and small_controls(browser) == [], small_controls(browser)
    finally:
        cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        cdp("Emulation.clearDeviceMetricsOverride", {})


@test
def axe_finds_no_violation(browser):
    """axe-core's rules on the page empty, with a ROM open and starters
    taken, and with a list of matches open."""
    axe = (NODE_MODULES / "axe-core" / "axe.min.js").read_text()

    def violations(state):
        found = browser.driver.execute_async_script(
            axe + "\nconst done = arguments[arguments.length - 1];"
            "axe.run(document).then((result) => done(result.violations.map((violation) =>"
            "    [violation.id, violation.nodes.map((node) => node.target.join(' '))])));")
        assert found == [], (state, found)

    violations("empty")
    browser.choose_file(fixture("red.gb", "red"))
    browser.take(0, "pika")
    browser.take(1, "kadabra")
    violations("loaded")
    browser.type_starter(2, "nido")
    assert browser.by_id("starter-2-options").get_attribute("hidden") is None
    violations("with a list open")


def layout_faults(browser):
    """What scrolls sideways or is cut off."""
    return browser.script("""
        const faults = [];
        const root = document.documentElement;
        if (root.scrollWidth > root.clientWidth)
            faults.push('the page scrolls sideways: ' + root.scrollWidth + ' > ' + root.clientWidth);
        for (const element of document.querySelectorAll('main *')) {
            if (element.offsetParent === null) continue;
            const box = element.getBoundingClientRect();
            if (box.right > root.clientWidth + 0.5 || box.left < -0.5)
                faults.push((element.id || element.className || element.tagName) + ' reaches past the page');
            const style = getComputedStyle(element);
            if (style.overflowX !== 'visible' && element.scrollWidth > element.clientWidth + 1)
                faults.push((element.id || element.className || element.tagName) + ' cuts its content');
        }
        return faults;""")


def fill_in(browser):
    browser.choose_file(fixture("red.gb", "red"))
    browser.take(0, "pika")
    browser.take(1, "kadabra")
    browser.download("download-bps")
    browser.type_starter(2, "nido")


def screenshot(browser, path, width):
    metrics = browser.driver.execute_cdp_cmd("Page.getLayoutMetrics", {})
    height = metrics["cssContentSize"]["height"]
    shot = browser.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "captureBeyondViewport": True, "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1}})
    path.write_bytes(base64.b64decode(shot["data"]))


# Phone width, 200 % zoom of a desktop window (half its width at twice the
# pixels), and the desktop itself: (what, CSS width, device pixels a CSS pixel,
# the README's screenshot).
LAYOUT_CASES = [
    ("a phone, 360 px", 360, 1, "web-page-360px.png"),
    ("200 % zoom", 640, 2, None),
    ("desktop width", 1280, 1, "web-page.png"),
]


@test
def fits_a_phone_and_200_percent_zoom(browser):
    shots = os.environ.get("QUENVALE_SCREENSHOTS")
    for what, width, scale, shot in LAYOUT_CASES:
        browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 800, "deviceScaleFactor": scale, "mobile": width < 400})
        browser.reload()
        fill_in(browser)
        assert browser.script("return innerWidth") == width, what
        assert layout_faults(browser) == [], (what, layout_faults(browser))
        if shots and shot:
            browser.by_id("starter-2").send_keys(Keys.ESCAPE)
            browser.script("document.activeElement.blur()")
            screenshot(browser, pathlib.Path(shots) / shot, width)
    browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


@test
def follows_the_browsers_colour_scheme(browser):
    """Dark text on a light page, or light text on a dark one, as the
    browser asks, with the contrast kept."""
    def brightness(colour):
        return sum(int(channel) for channel in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3])

    for scheme, dark in (("light", False), ("dark", True)):
        browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})
        for part in ("body", "input[type=text]", "button"):
            style = browser.script("const style = getComputedStyle(document.querySelector(arguments[0]));"
                                   "return [style.backgroundColor, style.color]", part)
            page, text = (brightness(colour) for colour in style)
            assert (page < text) == dark and abs(page - text) > 400, (scheme, part, style)
    browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


def main():
    DOWNLOADS.mkdir()
    failures = 0
    chosen = [case for case in TESTS if not CHOSEN or case.__name__ in CHOSEN]
    browser = Browser()
    try:
        for case in chosen:
            try:
                browser.reload()
                case(browser)
                print(f"PASS {case.__name__}")
            except Exception:  # a failed case is reported, and the others still run
                failures += 1
                print(f"FAIL {case.__name__}")
                traceback.print_exc()
    finally:
        browser.quit()
    print(f"{len(chosen) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
