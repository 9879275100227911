#!/usr/bin/python3
"""The web page in WebKit, the engine of every browser on iPhones and iPads:
Debian's WebKitGTK MiniBrowser, driven over WebDriver by its
WebKitWebDriver and Selenium, on an X server of the test's own (Xvfb). The
fixture ROMs chosen through the file button, names typed, and each download
compared byte for byte with what the command line writes; then the table
of zips (zip_cases.py).

    webkit_test.py PAGE QUENVALE ROM_TOOL

The browser saves its downloads in $HOME, which the test points at a
folder of its own."""
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import traceback

from selenium import webdriver
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import zip_cases  # noqa: E402

PAGE, QUENVALE, ROM_TOOL = (pathlib.Path(argument).resolve() for argument in sys.argv[1:4])
WORK = pathlib.Path(tempfile.mkdtemp(prefix="quenvale-webkit-"))
HOME = WORK / "home"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# How long a step may take before the test gives up on it: a bound, not a
# measurement.
PATIENCE = 30


def wait_for(what, condition):
    deadline = time.monotonic() + PATIENCE
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.05)


def run(*command):
    return subprocess.run([str(part) for part in command], check=True, capture_output=True, text=True).stdout


def command_line_rom(rom, starters):
    out = WORK / "cli.gb"
    run(QUENVALE, "--starters", *starters, "--output", out, rom)
    return out.read_bytes()


def start_x_server():
    """Xvfb on a display it picks itself, and that display's name."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1000x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        raise SystemExit("Xvfb did not start")
    return server, ":" + display


class Page:
    """The page in MiniBrowser."""

    def __init__(self):
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        self.driver.get(PAGE.as_uri())
        wait_for("the core to start", lambda: self.script("return !document.getElementById('rom-file').disabled"))

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def text(self, element_id):
        return self.script("return document.getElementById(arguments[0]).textContent", element_id)

    def value(self, element_id):
        return self.script("return document.getElementById(arguments[0]).value", element_id)

    def choose(self, path):
        self.driver.find_element("id", "rom-file").send_keys(str(path))
        # The file button keeps the name; cleared, so that the same file can be chosen again.
        self.script("document.getElementById('rom-file').value = ''")

    def open_rom(self, path):
        """Chooses a ROM, with the ROM shown emptied first, so that it shows anew."""
        self.script("document.getElementById('rom-shown').textContent = ''")
        self.choose(path)
        wait_for(f"{path.name} to open", lambda: self.text("rom-shown"))
        assert self.text("rom-error") == "", self.text("rom-error")

    def take(self, field, text):
        search = self.driver.find_element("id", f"starter-{field}")
        search.click()
        search.send_keys(text)
        wait_for(f"the matches of {text}", lambda: self.script(
            "return !document.getElementById(arguments[0]).hidden", f"starter-{field}-options"))
        search.send_keys(Keys.ENTER)

    def download_rom(self):
        """Clicks Download ROM and gives the file's name and bytes, once the
        browser has finished writing it into $HOME."""
        for old in HOME.iterdir():
            if old.is_file():
                old.unlink()
        self.driver.find_element("id", "download-rom").click()

        def finished():
            files = [path for path in HOME.iterdir() if path.is_file()]
            if len(files) != 1 or files[0].name.startswith(".") or files[0].suffix == ".download":
                return None
            size = files[0].stat().st_size
            time.sleep(0.2)  # WebKit writes the file where it ends up: wait until it stops growing
            return files[0] if size > 0 and files[0].stat().st_size == size else None
        file = wait_for("the download", finished)
        return file.name, file.read_bytes()


def the_flow(page):
    for game, typed, starters in (("red", ["pika", "rattata", "151"], ["pikachu", "rattata", "mew"]),
                                  ("blue", ["mr mime", "", "eev"], ["mr.mime", "0", "eevee"])):
        rom = WORK / f"{game}.gb"
        run(ROM_TOOL, "retail", rom, game)
        page.open_rom(rom)
        assert page.text("rom-shown") == run(QUENVALE, "--show", rom).strip(), game
        for field, text in enumerate(typed):
            if text:
                page.take(field, text)
        name, data = page.download_rom()
        assert name == f"{game}-starters.gb", name
        assert data == command_line_rom(rom, starters), game


def the_zips(page):
    folder = WORK / "zips"
    folder.mkdir()
    blue = WORK / "blue.gb"
    for case in zip_cases.cases(ROM_TOOL, folder):
        what = f"{case['name']} ({case['what']})"
        page.open_rom(blue)
        page.take(0, "pika")
        shown = page.text("rom-shown")
        page.choose(case["file"])
        if case["opens"]:
            wait_for(what, lambda: page.value("starter-0") == "")
            rom = pathlib.Path(case["opens"]["rom"])
            assert page.text("rom-error") == "", (what, page.text("rom-error"))
            assert page.text("rom-shown") == run(QUENVALE, "--show", rom).strip(), what
            name, data = page.download_rom()
            stem, extension = case["opens"]["name"].rsplit(".", 1)
            assert name == f"{stem}-starters.{extension}", (what, name)
            assert data == command_line_rom(rom, ["0", "0", "0"]), what
        else:
            wait_for(what, lambda: page.text("rom-error"))
            assert page.text("rom-error") == case["message"], (what, page.text("rom-error"))
            assert page.text("rom-shown") == shown and page.value("starter-0") == "Pikachu", what
            name, data = page.download_rom()
            assert data == command_line_rom(blue, ["pikachu", "0", "0"]), what


def main():
    HOME.mkdir()
    server, display = start_x_server()
    os.environ.update(DISPLAY=display, HOME=str(HOME))
    failures = 0
    tests = [the_flow, the_zips]
    try:
        page = Page()
        try:
            for test in tests:
                try:
                    test(page)
                    print(f"PASS {test.__name__}")
                except Exception:  # a failed case is reported, and the others still run
                    failures += 1
                    print(f"FAIL {test.__name__}")
                    traceback.print_exc()
        finally:
            page.driver.quit()
    finally:
        server.terminate()
        server.wait()
    print(f"{len(tests) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
