"""Start-up time and memory of Quenvale against a minimal Qt Widgets program
(bench/minimal_window.cpp: one 370x130 window with one button), side by side
on one real X server with a window manager.

usage: startup_bench.py QUENVALE MINIMAL_WINDOW ROM_TOOL [RUNS]

Starts each program RUNS times (31 unless told), the two in alternation:
the time from starting the process until its first frame is on the screen
(the button's text drawn on its face, read off the screen as the X server
reports drawing), and until the window manager maps its window. Then, five
times each, the resident memory once a program has opened a 1 MiB ROM
through its open dialog (the path typed, Return pressed). All of it on
three desktops of their own: with accessibility on (a screen reader asked
for it, so Qt publishes every window on the accessibility bus), off (the
bus runs, as on the usual desktop, but nothing asked for it) and with no
accessibility bus at all. Prints the medians and the ratios of each, and
the median and the middle half of the first-frame ratios of the starts
taken side by side; the goal for the first frame is at most 1.1."""

import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import Desktop  # noqa: E402

import Xlib.error  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.ext import damage  # noqa: E402

# The programs run on one processor, the same for both: the processors of a
# virtual machine can differ in speed by a fifth from one minute to the
# next, and a program's start would otherwise land on either.
PROGRAM_CPU = max(os.sched_getaffinity(0))


class Watcher:
    """Sees windows mapped and the screen drawn as it happens. It waits on
    the X server's events (the map events of the root window's children and
    the DAMAGE extension's reports of drawing anywhere on the screen) rather
    than polling, so that it takes no processor time from the programs it
    times."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        if not self.display.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.display.damage_query_version()  # required before its other requests
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        # One report of drawing until it is taken back (damage_subtract).
        self.drawn = self.root.damage_create(damage.DamageReportNonEmpty)
        self.drawn_event = self.display.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.display.sync()

    def _events(self, timeout, what, idle=None):
        """The events from now on, each with the monotonic time at which it
        came, until timeout seconds have passed; None in place of an event
        each time idle seconds pass without one."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError(what)
            if self.display.pending_events():
                event = self.display.next_event()
                yield time.monotonic(), event
            else:
                self.display.flush()
                if not select.select([self.display], [], [], min(left, idle or left))[0] and idle:
                    yield time.monotonic(), None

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

    def _own_pid(self, window):
        """The process id that window gives, or None (also when it is gone)."""
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
        except Xlib.error.XError:
            return None
        return prop.value[0] if prop is not None else None

    def _pid_of(self, window):
        return self._client_property(window, self._own_pid)

    def _name_in(self, window):
        return self._client_property(window, lambda w: w.get_wm_name())

    def wait_mapped(self, pid, name=None, timeout=20):
        """Waits until the window manager maps a window of pid (named name);
        returns the monotonic time at which it saw it, and the window."""
        for seen, event in self._events(timeout, "no window of %d was mapped" % pid):
            if event.type == X.MapNotify and self._pid_of(event.window) == pid \
                    and (name is None or self._name_in(event.window) == name):
                return seen, event.window

    def _button_drawn(self, client):
        """Whether the middle of the button at the top left of the client
        window shows both the light face of a button and dark text."""
        origin = client.translate_coords(self.root, 0, 0)
        pixels = self.root.get_image(-origin.x + 20, -origin.y + 33, 50, 14, X.ZPixmap, 0xFFFFFFFF).data
        light = dark = 0
        for i in range(0, len(pixels), 4):
            level = pixels[i] + pixels[i + 1] + pixels[i + 2]
            light += level > 3 * 200
            dark += level < 3 * 90
        return light > 50 and dark > 10

    def _top_level(self, window):
        """The root window's child that holds window: its frame."""
        while True:
            parent = window.query_tree().parent
            if parent.id == self.root.id:
                return window
            window = parent

    def wait_first_frame(self, pid, timeout=20):
        """Waits until the window manager maps the first window of pid and
        the text of the button at its top left is on the screen. Returns the
        monotonic times at which it saw each, and whether the text was found
        only by reading the screen again (see below). Each step asks the X server
        as little as it can while the program starts: the program's window
        is known when the window manager takes it into its frame, the frame
        by its map, and the screen is read at each report of drawing after
        that. The frame's time is taken once the text is read, by when it
        surely was there. Rarely, the X server reports no drawing after the
        last reading that found no text; the screen is then read again after
        each 50 ms without a report."""
        self.display.damage_subtract(self.drawn)
        client = mapped = None
        for seen, event in self._events(timeout, "no first frame of %d" % pid, idle=0.05):
            if event is None:
                pass
            elif event.type == self.drawn_event:
                self.display.damage_subtract(self.drawn)
            elif event.type == X.ReparentNotify and client is None:
                if self._own_pid(event.window) == pid:
                    client = event.window
                continue
            elif event.type == X.MapNotify and client is not None and mapped is None \
                    and self._top_level(client).id == event.window.id:
                mapped = seen
            else:
                continue
            if mapped is not None and self._button_drawn(client):
                return mapped, time.monotonic(), event is None

    def wait_unmapped(self, window, timeout=20):
        for _, event in self._events(timeout, "the dialog stayed"):
            if event.type in (X.UnmapNotify, X.DestroyNotify) and event.window.id == window.id:
                return


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def start_up(desktop, watcher, program):
    """Starts program and returns the times to its first frame and to its
    window's map, in ms, and whether the frame was found only by reading
    again; then ends it."""
    everywhere = os.sched_getaffinity(0)
    os.sched_setaffinity(0, {PROGRAM_CPU})  # the program inherits it
    started = time.monotonic()
    process = desktop.start([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.sched_setaffinity(0, everywhere)
    mapped, painted, found_late = watcher.wait_first_frame(process.pid)
    desktop.end_programs()
    time.sleep(0.3)  # the X server and the window manager see the window go
    return (painted - started) * 1000, (mapped - started) * 1000, found_late


def memory_after_open(desktop, watcher, program, rom):
    """Starts program, opens rom through its open dialog and returns its
    resident memory then, in KiB."""
    process = desktop.start([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    watcher.wait_first_frame(process.pid)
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
    return memory_kib


def alternating(runs, programs, measure):
    """measure(program) for each program, runs times, in alternation and in
    turned order every other round (A B, B A, ...), so that neither always
    comes right after the other. Returns the results of each program."""
    results = {program: [] for program in programs}
    for run in range(runs):
        for program in (programs if run % 2 == 0 else programs[::-1]):
            results[program].append(measure(program))
    return results


def bench(accessibility, programs, rom, runs, opens):
    """The start-up times and memory of each program on one desktop."""
    with Desktop(accessibility=accessibility) as desktop:
        watcher = Watcher(desktop.env["DISPLAY"])
        for program in programs:  # a first start of each warms the caches
            start_up(desktop, watcher, program)
        times = alternating(runs, programs, lambda program: start_up(desktop, watcher, program))
        memory = alternating(opens, programs, lambda program: memory_after_open(desktop, watcher, program, rom))
    return times, memory


def middle_half(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 4], ordered[(3 * len(ordered)) // 4]


def main():
    quenvale, minimal, rom_tool = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 31
    opens = min(runs, 5)
    folder = tempfile.mkdtemp(prefix="startup-bench-")
    rom = os.path.join(folder, "rom.gb")
    subprocess.run([rom_tool, "retail", rom, "red"], check=True)

    print("%-14s %-16s %16s %18s %22s" % ("accessibility", "program", "first frame (ms)", "window mapped (ms)",
                                          "memory after open (KiB)"))
    found_late = 0
    for accessibility in ("on", "off", "none"):
        times, memory = bench(accessibility, (quenvale, minimal), rom, runs, opens)
        found_late += sum(t[2] for program in times for t in times[program])
        label = {"on": "on", "off": "off", "none": "no bus"}[accessibility]

        def medians(program):
            return [statistics.median(t[i] for t in times[program]) for i in range(2)] \
                + [statistics.median(memory[program])]

        q = medians(quenvale)
        m = medians(minimal)
        print("%-14s %-16s %16.1f %18.1f %22d" % (label, "Quenvale", *q))
        print("%-14s %-16s %16.1f %18.1f %22d" % (label, "minimal window", *m))
        print("%-14s %-16s %16.2f %18.2f %22.2f" % (label, "ratio", *(a / b for a, b in zip(q, m))))
        pairs = [a[0] / b[0] for a, b in zip(times[quenvale], times[minimal])]
        print("%-14s %-16s %16s" % (label, "pairs", "%.2f (%.2f to %.2f)" % (statistics.median(pairs),
                                                                             *middle_half(pairs))), flush=True)
    print("(medians of %d starts and %d opens of each; pairs: the median and the middle half of the"
          " first-frame ratios of the starts taken side by side; %d of the %d first frames were found only"
          " by reading the screen again, up to 50 ms late)" % (runs, opens, found_late, 3 * 2 * runs))


if __name__ == "__main__":
    main()
