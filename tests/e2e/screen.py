"""What a person sees of a program, read the way a screen reader reads it:
over the accessibility bus (AT-SPI). Import only once the desktop's bus is in
the environment."""

import time

import pyatspi


def fresh(obj):
    """obj, with what was read of it and below it before forgotten, so that
    the next reads ask the program."""
    obj.clear_cache()
    return obj


class Timeout(AssertionError):
    pass


def wait_for(what, condition, timeout=15.0):
    """Polls condition until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = condition()
        except Exception:  # an object that went away while it was read
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout("waited %.0f s for %s" % (timeout, what))
        time.sleep(0.05)


def find_application(pid):
    """The program with this process id, or None while it is not on the bus."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def application(pid, timeout=15.0):
    """The program with this process id, once it is on the bus."""
    return wait_for("the program on the accessibility bus", lambda: find_application(pid), timeout)


def states(obj):
    return {pyatspi.stateToString(state) for state in fresh(obj).getState().getStates()}


def showing_windows(app):
    """The program's windows on screen, as (role, name) pairs."""
    return [(window.getRoleName(), window.name) for window in fresh(app)
            if window is not None and "showing" in states(window)]


def window(app, name):
    """The program's window with this caption, once it shows."""
    def find():
        for candidate in fresh(app):
            if candidate is not None and candidate.name == name and "showing" in states(candidate):
                return candidate
        return None
    return wait_for("the window \"%s\"" % name, find)


def control(window_object, role, name):
    """The control of a window with this role and name."""
    def search(obj):
        for child in obj:
            if child is None:
                continue
            if child.getRoleName() == role and child.name == name:
                return child
            found = search(child)
            if found is not None:
                return found
        return None
    found = search(window_object)
    if found is None:
        raise AssertionError("no %s \"%s\" in the window \"%s\"" % (role, name, window_object.name))
    return found


def labels(window_object):
    """The texts of a window's labels on screen, in window order."""
    found = []
    def search(obj):
        for child in obj:
            if child is None:
                continue
            if child.getRoleName() == "label" and "showing" in states(child):
                found.append(child.name)
            search(child)
    search(fresh(window_object))
    return found


def extents(obj):
    """Where on the screen a control is: left, top, width, height."""
    box = fresh(obj).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text(obj):
    accessible_text = fresh(obj).queryText()
    return accessible_text.getText(0, accessible_text.characterCount)


def centre(obj):
    """Where on the screen the middle of a control is."""
    extents = fresh(obj).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def focused(window_object):
    """The name of the control that has the keyboard focus in a window."""
    def search(obj):
        for child in obj:
            if child is None:
                continue
            if "focused" in states(child):
                return child
            found = search(child)
            if found is not None:
                return found
        return None
    found = search(fresh(window_object))
    return found.name if found is not None else None


def tooltip(app):
    """The text of the tooltip on screen, or None."""
    for window_object in fresh(app):
        if window_object is not None and window_object.getRoleName() == "tool tip" \
                and "showing" in states(window_object):
            return window_object.name
    return None


def alert(app):
    """The message box on screen and the text it reads, once one shows."""
    def find():
        for window_object in fresh(app):
            if window_object is not None and window_object.getRoleName() == "alert" \
                    and "showing" in states(window_object):
                return window_object
        return None
    box = wait_for("a message box", find, timeout=10)
    return box, " ".join(child.name for child in box if child is not None and child.getRoleName() == "label")
