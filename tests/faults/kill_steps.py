"""Kills a save at each of its system calls in turn, and checks what every
kill leaves.

usage: kill_steps.py QUENVALE WINDOW_SAVE ROM_TOOL FAULTSHIM [SAVE...]

Each save of SAVES runs once under strace to list its calls: every call from
the first that touches the ROM's folder after the ROM was last read to the
last one that does. STEPS names each call; a call that no step names fails
the test. Then, for each call, the save runs again from the start and strace
kills it with SIGKILL as it enters that call (-e inject=CALL:signal=SIGKILL:
when=N, N counting that call's invocations from the start, which come in the
same order every run); the run's own trace shows that it died there. After
each kill:
- the ROM holds the old image before the rename and the new one after it,
  byte for byte;
- besides the ROM, the folder holds the new image's file only when the kill
  came after it was given its name and before the rename, and the file a
  killed save left (when the save found one) only until it was removed;
- the next save, made as the killed one was, leaves the ROM alone in the
  folder, with the new image.

Every step is printed with what its kill left. Runs on Linux, with strace."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

QUENVALE, WINDOW_SAVE, ROM_TOOL, FAULTSHIM = sys.argv[1:5]
STARTERS = ["B0", "99", "B1"]
ROM_NAME = "red.gb"
LEFT_BY_A_KILLED_SAVE = ".red.gb.quenvale-Left42"
TIMEOUT = 120  # s, a run

# The saves, each a row: its name, its command (ROM stands for the ROM's
# path), whether the folder holds a file that a killed save left, and
# whether the file system has unnamed files (without, the fault shim refuses
# them, as such a file system does).
ROM = object()
SAVES = [
    ("the command line's save", [QUENVALE, "--starters", *STARTERS, ROM], False, True),
    ("the command line's save, a killed save's file beside the ROM", [QUENVALE, "--starters", *STARTERS, ROM],
     True, True),
    ("the window's save (OK in Done)", [WINDOW_SAVE, ROM, *STARTERS], False, True),
    ("the window's save (OK in Done), a killed save's file beside the ROM", [WINDOW_SAVE, ROM, *STARTERS], True,
     True),
    ("the command line's save on a file system without unnamed files", [QUENVALE, "--starters", *STARTERS, ROM],
     False, False),
]

# What each call of a save does, in the words of strace -y: the first
# pattern that matches a call names its step. Only what goes into a call
# tells which it is: a call killed as it enters shows nothing of what it
# would have returned. {folder} and {rom} stand for
# their paths, {temporary} for a temporary file's path and {temporary_name}
# for its name alone, {fd} for a descriptor with the path it has. A call that
# opens a descriptor says what it holds, for the step that closes it.
STEPS = [
    (r'access\("{rom}", F_OK\)', "see whether the ROM is there", None),
    (r'readlink\("(?!/proc/)[^"]*", ', "follow the ROM's path through symbolic links", None),
    (r'newfstatat\(AT_FDCWD<[^>]*>, "{rom}", ', "look at the ROM: a folder? read-only? its permissions", None),
    (r'openat\(AT_FDCWD<[^>]*>, "{folder}", O_RDONLY\|O_NONBLOCK\|O_CLOEXEC\|O_DIRECTORY\)',
     "open the folder to find what killed saves left", "the folder's list"),
    (r'newfstatat\(\d+<{folder}>, "", ', "look at the folder", None),
    (r'getdents64\({fd}, ', "read the folder's names", None),
    (r'openat\({fd}, "{temporary_name}", O_RDONLY\|O_NONBLOCK\|O_NOFOLLOW\|O_CLOEXEC\)',
     "open a file that a killed save left, not following a link", "the killed save's file"),
    (r'newfstatat\(\d+<{temporary}>, "", ', "see that it is a regular file", None),
    (r'flock\({fd}, LOCK_SH\|LOCK_NB\)', "see that no save in progress holds it", None),
    (r'unlinkat\({fd}, "{temporary_name}", 0\)', "remove it", None),
    (r'access\("/proc/self/fd", F_OK\)', "see that /proc is there to name an unnamed file", None),
    (r'openat\(AT_FDCWD<[^>]*>, "{folder}", O_WRONLY\|O_CLOEXEC\|O_TMPFILE, 0666\)',
     "create the new image's file, unnamed", "the new image"),
    (r'openat\(AT_FDCWD<[^>]*>, "{temporary}", O_WRONLY\|O_CREAT\|O_EXCL\|O_CLOEXEC, 0666\)',
     "create the new image's file under its temporary name", "the new image"),
    (r'flock\({fd}, LOCK_EX\)', "lock the new image's file", None),
    (r'write\({fd}, ', "write the new image", None),
    (r'fchmod\({fd}, ', "give it the ROM's permissions", None),
    (r'fsync\(\d+<{folder}>\)', "flush the folder to disk", None),
    (r'fsync\({fd}\)', "flush it to disk", None),
    (r'linkat\(AT_FDCWD<[^>]*>, "/proc/self/fd/\d+", AT_FDCWD<[^>]*>, "{temporary}", AT_SYMLINK_FOLLOW\)',
     "give it its temporary name", None),
    (r'rename\("{temporary}", "{rom}"\)', "rename it over the ROM", None),
    (r'openat\(AT_FDCWD<[^>]*>, "{folder}", O_RDONLY\|O_CLOEXEC\|O_DIRECTORY\)', "open the folder", "the folder"),
    (r'close\({fd}\)', "close {what}", None),
]
UNNAMED_NAMING_STEP = "give it its temporary name"
NAMED_NAMING_STEP = "create the new image's file under its temporary name"
RENAME_STEP = "rename it over the ROM"
REMOVAL_STEP = "remove it"

CALL = re.compile(r'^(?P<call>\w+)\((?P<arguments>.*)\)\s+= (?P<result>.*)$')


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


class Trace:
    """The calls in a log of strace -y, as (call, text, result) each, and
    whether the program was killed at its last call."""

    def __init__(self, log):
        self.calls = []
        self.killed = False
        for line in open(log, encoding="utf-8", errors="replace"):
            line = line.rstrip("\n")
            if line == "+++ killed by SIGKILL +++":
                self.killed = True
            match = CALL.match(line)
            if match:
                self.calls.append((match["call"], line, match["result"]))

    def save(self, rom, folder, to_the_end):
        """The indexes of the save's calls: from the first that touches the
        folder after the ROM's last read was closed to the last that touches
        it, or to the last call of all when to_the_end."""
        in_folder = re.compile(r'["<]%s[/">]' % re.escape(folder))
        rom_read = re.compile(r'^read\((\d+)<%s>' % re.escape(rom))
        last_read = max(index for index, (_, text, _) in enumerate(self.calls) if rom_read.match(text))
        read_fd = rom_read.match(self.calls[last_read][1]).group(1)
        closed = next(index for index in range(last_read, len(self.calls))
                      if self.calls[index][1].startswith("close(%s<" % read_fd))
        touching = [index for index in range(closed + 1, len(self.calls)) if in_folder.search(self.calls[index][1])]
        expect(touching, "the save touched nothing in the folder")
        last = len(self.calls) - 1 if to_the_end else touching[-1]
        return list(range(touching[0], last + 1))


def step_names(trace, indexes, rom, folder):
    """The step of each call, by STEPS; fails on a call that no step names."""
    temporary_name = re.escape(".%s.quenvale-" % os.path.basename(rom)) + "[A-Za-z0-9]{6}"
    fills = dict(rom=re.escape(rom), folder=re.escape(folder), temporary_name=temporary_name,
                 temporary=re.escape(folder + "/") + temporary_name, fd=r'(?P<fd>\d+)<[^>]*>(\(deleted\))?')
    steps = [(re.compile(pattern.format(**fills)), name, holds) for pattern, name, holds in STEPS]
    descriptors = {}  # what each open descriptor holds
    names = []
    for index in indexes:
        _, text, result = trace.calls[index]
        for pattern, name, holds in steps:
            match = pattern.match(text)
            if match:
                fd = match.groupdict().get("fd")
                if holds and result.split("<")[0].isdigit():
                    descriptors[result.split("<")[0]] = holds
                if name == "close {what}":
                    name = "close " + descriptors.pop(fd, "a descriptor nothing opened in the save")
                names.append(name)
                break
        else:
            raise AssertionError("a call of the save that no step names: " + text)
    return names


def traced(command, log, environment, kill=None):
    """Runs command under strace -y, logging to log, killed as it enters the
    kill = (call, invocation) given; returns its exit status."""
    strace = ["strace", "-o", log, "-y", "-s", "0"]
    strace += ["-E%s=%s" % pair for pair in environment.items()]
    if kill:
        strace += ["-e", "inject=%s:signal=SIGKILL:when=%d" % kill]
    return subprocess.run(strace + ["--"] + command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          timeout=TIMEOUT).returncode


def files_besides(folder):
    return sorted(name for name in os.listdir(folder) if name != ROM_NAME)


def kill_each_step(title, command, left_before, unnamed_files, work):
    """Kills the save at each of its calls; prints each step and what its kill left."""
    folder = os.path.realpath(tempfile.mkdtemp(prefix="quenvale-kill-", dir=work))
    rom = os.path.join(folder, ROM_NAME)
    original = os.path.join(work, "original.gb")
    expected = os.path.join(work, "expected.gb")
    subprocess.run([ROM_TOOL, "retail", original, "red"], check=True)
    subprocess.run([ROM_TOOL, "expect", original, expected, *STARTERS], check=True)
    old, new = open(original, "rb").read(), open(expected, "rb").read()
    argv = [rom if part is ROM else part for part in command]
    environment = {"QT_QPA_PLATFORM": "offscreen"}
    if not unnamed_files:
        environment.update(LD_PRELOAD=FAULTSHIM, QUENVALE_FAULT="no-unnamed-files", QUENVALE_FAULT_DIR=folder)

    def fresh_folder():
        expect(files_besides(folder) == [], "files left before a run: %s" % files_besides(folder))
        shutil.copyfile(original, rom)
        if left_before:
            with open(os.path.join(folder, LEFT_BY_A_KILLED_SAVE), "wb") as file:
                file.write(old[:4096])

    log = os.path.join(work, "trace.log")
    fresh_folder()
    status = traced(argv, log, environment)
    expect(status == 0, "the save failed, status %d" % status)
    expect(open(rom, "rb").read() == new, "the save did not write what the change makes")
    expect(files_besides(folder) == [], "the save left %s" % files_besides(folder))
    trace = Trace(log)
    save = trace.save(rom, folder, to_the_end=False)
    names = step_names(trace, save, rom, folder)
    print("%s: %d calls" % (title, len(save)), flush=True)

    # Where the file system has unnamed files, the new image gets a name only just before the rename.
    naming_step = UNNAMED_NAMING_STEP if unnamed_files else NAMED_NAMING_STEP
    expect(naming_step in names, "the new image's file is not named by \"%s\"" % naming_step)
    naming = names.index(naming_step)
    rename = names.index(RENAME_STEP)
    removal = names.index(REMOVAL_STEP) if left_before else -1
    files_left = 0
    for step, index in enumerate(save):
        call = trace.calls[index][0]
        invocation = sum(1 for other, _, _ in trace.calls[:index + 1] if other == call)
        fresh_folder()
        status = traced(argv, log, environment, kill=(call, invocation))
        killed = Trace(log)
        reached = killed.save(rom, folder, to_the_end=True)
        expect(status == -9 and killed.killed,
               "step %d (%s): the run was not killed (status %d)" % (step + 1, call, status))
        expect(step_names(killed, reached, rom, folder) == names[:step + 1],
               "step %d: the kill came at %s instead" % (step + 1, killed.calls[-1][1]))

        image = open(rom, "rb").read()
        expect(image == (new if step > rename else old),
               "step %d: the ROM holds %s" % (step + 1, "the new image" if image == new else "the old image"
                                              if image == old else "neither image (%d bytes)" % len(image)))
        left = files_besides(folder)
        temporary = [name for name in left if name != LEFT_BY_A_KILLED_SAVE]
        expect(bool(temporary) == (naming < step <= rename) and len(temporary) <= 1,
               "step %d: %s left" % (step + 1, temporary or "nothing"))
        expect((LEFT_BY_A_KILLED_SAVE in left) == (step <= removal), "step %d: the killed save's file is %s"
               % (step + 1, "there" if LEFT_BY_A_KILLED_SAVE in left else "gone"))
        files_left += bool(temporary)

        next_save = subprocess.run(argv, env=dict(os.environ, **environment), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, timeout=TIMEOUT)
        expect(next_save.returncode == 0, "step %d: the next save failed: %s" % (step + 1, next_save.stderr))
        expect(os.listdir(folder) == [ROM_NAME], "step %d: after the next save: %s" % (step + 1, os.listdir(folder)))
        expect(open(rom, "rb").read() == new, "step %d: the next save did not write the new image" % (step + 1))
        print("  %2d  %-10s %-58s ROM %s, left %s; the next save leaves the ROM alone"
              % (step + 1, call, names[step], "new" if step > rename else "old", ", ".join(left) or "nothing"),
              flush=True)
    print("  %d kills, each leaving the ROM whole; the new image's file left by %d of them, killed after it was"
          " named and before the rename" % (len(save), files_left), flush=True)
    return len(save)


def main():
    chosen = sys.argv[5:]
    failed = kills = 0
    for title, command, left_before, unnamed_files in SAVES:
        if chosen and title not in chosen:
            continue
        work = tempfile.mkdtemp(prefix="quenvale-kill-steps-")
        try:
            kills += kill_each_step(title, command, left_before, unnamed_files, work)
        except (AssertionError, subprocess.TimeoutExpired) as error:
            failed += 1
            print("FAIL!  %s: %s" % (title, error), flush=True)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    print("%d saves failed; %d kills in the others" % (failed, kills) if failed else
          "%d kills: every one left the ROM whole, and the next save the ROM alone" % kills)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
