"""Prints the text of a window of a running program as a screen reader reads
it, one line for each label, "(x) NAME" for each checked radio button and
"[TEXT]" for each combo box's choice: boxtext.py PID TITLE_REGEX. Needs the
accessibility bus of e2e_start_accessibility; exits 1 when there is no such
window."""

import re
import sys

import pyatspi


def lines(obj, depth=0):
    if depth > 20:
        return
    role = obj.getRole()
    if role == pyatspi.ROLE_LABEL and obj.name:
        yield obj.name
    elif role == pyatspi.ROLE_RADIO_BUTTON and obj.getState().contains(pyatspi.STATE_CHECKED):
        yield "(x) " + obj.name
    elif role == pyatspi.ROLE_COMBO_BOX:
        yield "[%s]" % obj.name
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from lines(child, depth + 1)


def main():
    pid, title = int(sys.argv[1]), re.compile(sys.argv[2])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is None or app.get_process_id() != pid:
            continue
        for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
            if window is not None and title.search(window.name or ""):
                print("\n".join(lines(window)))
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
