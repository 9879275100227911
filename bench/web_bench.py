#!/usr/bin/python3
"""Measures the web page (see web_bench.sh): its size, raw and gzipped; in
headless Chromium, the time from choosing a ROM to its first card and from
a Download click to the file on disk; and the core's change of a 1 MiB ROM
as WebAssembly in the page beside the same change natively.

    web_bench.py PAGE ROM CORE_CHANGE [ROUNDS]"""
import gzip
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PAGE, ROM, CORE_CHANGE = (pathlib.Path(argument).resolve() for argument in sys.argv[1:4])
ROUNDS = int(sys.argv[4]) if len(sys.argv) > 4 else 21
CHANGES = 20  # changes a round, so that a round lasts well beyond the page's clock's steps
DOWNLOADS = pathlib.Path(tempfile.mkdtemp(prefix="quenvale-bench-"))
PIKACHU_RATTATA_MEW = [0x54, 0xA5, 0x15]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,1000"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": str(DOWNLOADS),
                                              "download.prompt_for_download": False})
    return webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"), options=options)


def wait_for(condition):
    deadline = time.monotonic() + 30
    while not condition():
        if time.monotonic() > deadline:
            raise SystemExit("gave up waiting")


def first_card_ms(driver):
    """From the file input's change to the first card's picture drawn, by the
    page's own clock."""
    driver.get(PAGE.as_uri())
    wait_for(lambda: driver.find_element(By.ID, "rom-file").is_enabled())
    driver.execute_script("""
        window.benchTimes = {};
        document.getElementById('rom-file').addEventListener('change', () => {
            window.benchTimes.chosen = performance.now();
        }, {capture: true});
        const card = document.querySelector('.card');
        new MutationObserver(() => {
            if (!card.hidden && !window.benchTimes.card) window.benchTimes.card = performance.now();
        }).observe(card, {attributes: true});""")
    driver.find_element(By.ID, "rom-file").send_keys(str(ROM))
    wait_for(lambda: driver.execute_script("return window.benchTimes.card"))
    times = driver.execute_script("return window.benchTimes")
    return times["card"] - times["chosen"]


def download_ms(driver, button):
    """From the click (WebDriver's, sent from here) to the finished file."""
    for old in DOWNLOADS.iterdir():
        old.unlink()
    start = time.perf_counter()
    driver.find_element(By.ID, button).click()

    def finished():
        names = [path.name for path in DOWNLOADS.iterdir()]
        return names and all(not name.startswith(".") and not name.endswith(".crdownload") for name in names)
    wait_for(finished)
    return (time.perf_counter() - start) * 1000


def page_change_us(driver, kind):
    """The core's change in the page: a core of its own, from the page's
    QuenvaleCore, with the ROM in it; the median of ROUNDS rounds."""
    return driver.execute_async_script("""
        const [rom, species, kind, rounds, changes, done] = arguments;
        QuenvaleCore({instantiateWasm: instantiateCore}).then((core) => {
            const bytes = Uint8Array.from(atob(rom), (c) => c.charCodeAt(0));
            core.HEAPU8.set(bytes, core._quenvale_rom_buffer(bytes.length));
            core._quenvale_open();
            const times = [];
            for (let round = 0; round < rounds; ++round) {
                const start = performance.now();
                for (let i = 0; i < changes; ++i)
                    core._quenvale_change(species[0], species[1], species[2], kind);
                times.push((performance.now() - start) * 1000 / changes);
            }
            times.sort((a, b) => a - b);
            done(times[Math.floor(times.length / 2)]);
        });""", __import__("base64").b64encode(ROM.read_bytes()).decode(), PIKACHU_RATTATA_MEW, kind, ROUNDS, CHANGES)


def main():
    data = PAGE.read_bytes()
    print(f"page: {len(data)} bytes, {len(gzip.compress(data, 9))} gzipped "
          "(goals: at most 400 KB and 200 KB gzipped)")
    driver = browser()
    driver.set_script_timeout(300)
    try:
        # A round on a page of its own: Chromium stops a page's downloads
        # after ten.
        times = {"the ROM chosen to the first card": [], "download-rom click to the file": [],
                 "download-bps click to the file": []}
        for _ in range(ROUNDS):
            times["the ROM chosen to the first card"].append(first_card_ms(driver))
            for button in ("download-rom", "download-bps"):
                times[f"{button} click to the file"].append(download_ms(driver, button))
        for what, taken in times.items():
            print(f"{what}: median {statistics.median(taken):.1f} ms ({min(taken):.1f} to {max(taken):.1f})")
        native = json.loads(subprocess.run([str(CORE_CHANGE), str(ROM), str(ROUNDS), str(CHANGES)],
                                           check=True, capture_output=True, text=True).stdout)
        for name, kind in (("rom", 0), ("bps", 1)):
            in_page = page_change_us(driver, kind)
            print(f"the change of {ROM.stat().st_size // 1024} KiB, making the {name.upper()}: "
                  f"page {in_page:.0f} µs, native {native[name]:.0f} µs, ratio {in_page / native[name]:.2f} "
                  "(goal: at most 2)")
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
