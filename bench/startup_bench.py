"""Start-up time and memory of Quenvale against a minimal Qt Widgets program
(bench/minimal_window.cpp: one 370x130 window with one button), side by side
on one real X server with a window manager.

usage: startup_bench.py QUENVALE MINIMAL_WINDOW ROM_TOOL [RUNS]

For each program and run: the time from starting the process until its
first frame is on the screen (the button's text drawn on its face, read off
the screen), and until the window manager maps its window, then its
resident memory once it has opened a 1 MiB ROM through its open dialog (the
path typed, Return pressed). Both
are measured on three desktops of their own: with accessibility on (a
screen reader asked for it, so Qt publishes every window on the
accessibility bus), off (the bus runs, as on the usual desktop, but nothing
asked for it) and with no accessibility bus at all. Prints the medians and
the ratios of each; the goal for the first frame is at most 1.1."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import Desktop  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402


class Watcher:
    """Sees windows mapped on the screen as they are mapped."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.display.sync()

    @staticmethod
    def _client_property(window, read, depth=0):
        """What read finds on a top-level frame or the client window inside
        it, or None."""
        try:
            found = read(window)
            if found:
                return found
            if depth < 3:
                for child in window.query_tree().children:
                    found = Watcher._client_property(child, read, depth + 1)
                    if found:
                        return found
        except Exception:  # the window went away
            pass
        return None

    def _pid_of(self, window):
        def read(w):
            prop = w.get_full_property(self.pid_atom, X.AnyPropertyType)
            return prop.value[0] if prop is not None else None
        return self._client_property(window, read)

    def _name_in(self, window):
        return self._client_property(window, lambda w: w.get_wm_name())

    def wait_mapped(self, pid, name=None, timeout=20):
        """Waits until the window manager maps a window of pid (named name);
        returns the monotonic time at which it saw it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == X.MapNotify and self._pid_of(event.window) == pid \
                        and (name is None or self._name_in(event.window) == name):
                    return time.monotonic(), event.window
            time.sleep(0.0005)
        raise RuntimeError("no window of %d was mapped" % pid)

    def client_of(self, frame, pid):
        """The program's own window inside the window manager's frame."""
        def read(w):
            prop = w.get_full_property(self.pid_atom, X.AnyPropertyType)
            return w if prop is not None and prop.value[0] == pid else None
        return self._client_property(frame, read)

    def wait_painted(self, client, timeout=20):
        """Waits until the text of the button at the window's top left is on
        the screen: in its middle, both the light face of a button and dark
        text. Returns the monotonic time at which it saw it."""
        spot = client.translate_coords(self.root, 0, 0)
        x, y = -spot.x + 20, -spot.y + 33
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pixels = self.root.get_image(x, y, 50, 14, X.ZPixmap, 0xFFFFFFFF).data
            seen = time.monotonic()
            light = dark = 0
            for i in range(0, len(pixels), 4):
                level = pixels[i] + pixels[i + 1] + pixels[i + 2]
                light += level > 3 * 200
                dark += level < 3 * 90
            if light > 50 and dark > 10:
                return seen
            time.sleep(0.0005)
        raise RuntimeError("the window was never painted")

    def wait_unmapped(self, window, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type in (X.UnmapNotify, X.DestroyNotify) and event.window.id == window.id:
                    return
            time.sleep(0.001)
        raise RuntimeError("the dialog stayed")


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def measure(desktop, watcher, program, rom):
    started = time.monotonic()
    process = desktop.start([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped, frame = watcher.wait_mapped(process.pid)
    painted = watcher.wait_painted(watcher.client_of(frame, process.pid))
    map_ms = (mapped - started) * 1000
    frame_ms = (painted - started) * 1000
    time.sleep(0.5)  # let it settle before the click

    # The button sits at the same place in both windows.
    window_id = desktop.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)]).split()[0]
    desktop.run(["xdotool", "mousemove", "--window", window_id, "40", "40", "click", "1"])
    _, dialog = watcher.wait_mapped(process.pid, name="Open")
    time.sleep(0.3)
    desktop.run(["xdotool", "type", "--delay", "10", rom])
    time.sleep(0.3)
    desktop.run(["xdotool", "key", "Return"])
    watcher.wait_unmapped(dialog)
    time.sleep(1.0)  # the file is read and the window drawn again
    memory_kib = resident_kib(process.pid)
    desktop.end_programs()
    return frame_ms, map_ms, memory_kib


def bench(accessibility, programs, rom, runs):
    """The start-up times and memory of each program on one desktop."""
    results = {program: [] for program in programs}
    with Desktop(accessibility=accessibility) as desktop:
        watcher = Watcher(desktop.env["DISPLAY"])
        for program in programs:  # a first start of each warms the caches
            measure(desktop, watcher, program, rom)
        for _ in range(runs):
            for program in programs:
                results[program].append(measure(desktop, watcher, program, rom))
    return results


def main():
    quenvale, minimal, rom_tool = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    folder = tempfile.mkdtemp(prefix="startup-bench-")
    rom = os.path.join(folder, "rom.gb")
    subprocess.run([rom_tool, "retail", rom, "red"], check=True)

    print("%-14s %-16s %16s %18s %22s" % ("accessibility", "program", "first frame (ms)", "window mapped (ms)",
                                          "memory after open (KiB)"))
    for accessibility in ("on", "off", "none"):
        results = bench(accessibility, (quenvale, minimal), rom, runs)
        label = {"on": "on", "off": "off", "none": "no bus"}[accessibility]

        def medians(program):
            return [statistics.median(r[i] for r in results[program]) for i in range(3)]

        q = medians(quenvale)
        m = medians(minimal)
        print("%-14s %-16s %16.1f %18.1f %22d" % (label, "Quenvale", *q))
        print("%-14s %-16s %16.1f %18.1f %22d" % (label, "minimal window", *m))
        print("%-14s %-16s %16.2f %18.2f %22.2f" % (label, "ratio", *(a / b for a, b in zip(q, m))), flush=True)
    print("(medians of %d runs each)" % runs)


if __name__ == "__main__":
    main()
