"""Prints the text of a window of a running program as a screen reader reads
it, one label a line: boxtext.py PID TITLE_REGEX. Needs the accessibility bus
of e2e_start_accessibility; exits 1 when there is no such window."""

import re
import sys

import pyatspi


def labels(obj, depth=0):
    if depth > 20:
        return
    if obj.getRole() == pyatspi.ROLE_LABEL and obj.name:
        yield obj.name
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from labels(child, depth + 1)


def main():
    pid, title = int(sys.argv[1]), re.compile(sys.argv[2])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is None or app.get_process_id() != pid:
            continue
        for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
            if window is not None and title.search(window.name or ""):
                print("\n".join(labels(window)))
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
