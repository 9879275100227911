"""Runs the cases of a test that uses the program as a person does, each in
a new folder of its own, and tells how each went."""

import os
import shutil
import subprocess
import tempfile
import time
import traceback


def run_cases(cases, run, after_each):
    """Calls run(case, folder) for each case, then after_each() however it
    ended, and removes the folder (read-only files included). Prints PASS or
    FAIL! for each and the count; returns the exit status."""
    failed = 0
    for case in cases:
        folder = tempfile.mkdtemp(prefix="quenvale-test-")
        started = time.monotonic()
        try:
            run(case, folder)
            print("PASS   %s (%.1f s)" % (case.__name__, time.monotonic() - started), flush=True)
        except Exception:
            failed += 1
            print("FAIL!  %s: %s" % (case.__name__, case.__doc__), flush=True)
            traceback.print_exc()
        finally:
            after_each()
            for place, _, files in os.walk(folder):
                for name in files:
                    if not os.path.islink(os.path.join(place, name)):
                        os.chmod(os.path.join(place, name), 0o644)
            shutil.rmtree(folder, ignore_errors=True)
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


def red_rom(rom_tool, folder):
    """Writes red.gb, laid out as English Red, and expected.gb, what changing
    it to 54, A5, 15 should make of it, into folder; returns both names."""
    rom = os.path.join(folder, "red.gb")
    expected = os.path.join(folder, "expected.gb")
    subprocess.run([rom_tool, "retail", rom, "red"], check=True)
    subprocess.run([rom_tool, "expect", rom, expected, "54", "A5", "15"], check=True)
    return rom, expected
