"""A desktop for programs to run on as they do for a person: an X server
(Xvfb) with a window manager (openbox), a D-Bus session and the
accessibility bus that screen readers read. Every process it starts is ended
by its own id when the desktop closes.

Accessibility "on": programs publish their windows on the bus, as they do
for a screen reader. "off": the bus runs all the same but nothing asks for
it, as on the usual desktop with no screen reader; Qt finds it, reads that
accessibility is not enabled, and publishes nothing. "none": there is no
bus at all."""

import os
import signal
import subprocess
import time


class Desktop:
    def __init__(self, accessibility="on", size="1024x768x24"):
        self.accessibility = accessibility
        self.size = size
        self.env = dict(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)  # the real window system, not offscreen
        self.env.pop("WAYLAND_DISPLAY", None)
        self._processes = []  # the desktop's own: X server, window manager, buses
        self._programs = []

    def __enter__(self):
        try:
            self._start_x_server()
            self._start_window_manager()
            if self.accessibility != "none":
                self._start_accessibility_bus()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self, argv, **kwargs):
        """Starts a program on the desktop; it is ended with the desktop, or
        before by end_programs()."""
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, **kwargs)
        self._programs.append(process)
        return process

    def end_programs(self):
        """Ends the programs started on the desktop that still run."""
        self._end(self._programs)

    def close(self):
        self.end_programs()
        self._end(self._processes)

    def _start_service(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, **kwargs)
        self._processes.append(process)
        return process

    @staticmethod
    def _end(processes):
        for process in reversed(processes):
            if process.poll() is None:
                try:
                    os.kill(process.pid, signal.SIGTERM)
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.kill(process.pid, signal.SIGKILL)
                    process.wait()
                except ProcessLookupError:
                    pass
        processes.clear()

    def run(self, argv, **kwargs):
        """Runs a short command on the desktop and returns its output."""
        return subprocess.run(argv, env=self.env, check=True, capture_output=True, text=True, **kwargs).stdout

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        self._start_service(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size, "-nolisten", "tcp"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display

    def _start_window_manager(self):
        openbox = self._start_service(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        # The window manager is ready once it has claimed the screen; on a
        # busy machine that can take a while.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and openbox.poll() is None:
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                    capture_output=True, text=True)
            if "window id" in result.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start (status %s)" % openbox.poll())

    def _start_accessibility_bus(self):
        bus = self._start_service(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        asked = ["--a11y=1"] if self.accessibility == "on" else ["--a11y=0", "--screen-reader=0"]
        self._start_service(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", *asked],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.accessibility == "on":
            # Programs started from now on find the bus and publish their windows on it.
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        else:
            self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            # Asked without starting it: the bus must be the one started here.
            result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     "string:org.a11y.Bus"],
                                    env=self.env, capture_output=True, text=True)
            if "boolean true" in result.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("the accessibility bus did not start")
