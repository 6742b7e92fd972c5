"""Helpers for AT-SPI tests of the real program: start it, find its objects,
press keys under X and record the events a screen reader would hear.

Run through session.sh, which provides the display, the session bus and the
accessibility registry."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

import pyatspi
from gi.repository import GLib

# Every wait is bounded; the limit is generous because other test runs load
# the machine.
TIMEOUT = float(os.environ.get("A11Y_TIMEOUT", "30"))
PROGRAM_DIR = os.environ["E2E_PROGRAM_DIR"]
LOG = os.path.join(os.environ["E2E_DIR"], "program.log")


def pump(seconds=0.05):
    """Lets the event listeners run for a moment."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls condition() (events keep being delivered) until it returns a
    true value, which is returned; fails the test with what when it never does."""
    end = time.monotonic() + timeout
    last = None
    while True:
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # objects come and go while a window opens
            last = error
        if time.monotonic() >= end:
            raise AssertionError("timed out waiting for %s%s" % (what, " (%s)" % last if last else ""))
        pump(0.05)


def keys(*names):
    """Presses keys through the X server, as a user does."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], check=True)


def role(obj):
    return obj.getRole()


def children(obj):
    try:
        return [c for c in obj if c is not None]
    except Exception:
        return []


def walk(obj, depth=0, limit=40):
    """Every object below obj, depth first, in the order a reader meets them."""
    if depth > limit:
        return
    for child in children(obj):
        yield child
        yield from walk(child, depth + 1, limit)


def find_all(root, predicate):
    return [o for o in walk(root) if _safe(predicate, o)]


def find(root, predicate):
    for o in walk(root):
        if _safe(predicate, o):
            return o
    return None


def _safe(predicate, obj):
    try:
        return predicate(obj)
    except Exception:
        return False


def has_state(obj, state):
    return obj.getState().contains(state)


def text_of(obj):
    """The whole text of an object with a text interface, else its name."""
    try:
        t = obj.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return obj.name


class Events:
    """Records AT-SPI events of the given types from the program."""

    def __init__(self, *types):
        self.types = types
        self.items = []
        for t in types:
            pyatspi.Registry.registerEventListener(self._record, t)

    def _record(self, event):
        try:
            source_role, source_name = event.source.getRole(), event.source.name
        except Exception:
            source_role, source_name = None, None
        self.items.append({
            "type": str(event.type),
            "role": source_role,
            "name": source_name,
            "data": event.any_data,
            "detail1": event.detail1,
            "source": event.source,
        })

    def clear(self):
        pump(0.2)
        self.items.clear()

    def close(self):
        for t in self.types:
            pyatspi.Registry.deregisterEventListener(self._record, t)

    def matching(self, predicate):
        return [e for e in self.items if _safe(predicate, e)]


class ProgramTest(unittest.TestCase):
    """Starts the program with a given text before each test and ends it after."""

    text = "hello world"
    settings = "[Scriblet]\nLeftJustify= 0\n"

    def setUp(self):
        with open(os.path.join(PROGRAM_DIR, "scriblet.dat"), "w", newline="") as f:
            f.write(self.text)
        with open(os.path.join(PROGRAM_DIR, "scriblet.ini"), "w", newline="") as f:
            f.write(self.settings)
        self.log = open(LOG, "a")
        # A home of the test's own: what the program keeps per user (the text
        # it offers back after the kill that ends a test, its versions) does
        # not reach the next test.
        home = tempfile.mkdtemp(prefix="home-", dir=os.environ["E2E_DIR"])
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") or k == "XDG_RUNTIME_DIR"}
        env["HOME"] = home
        self.process = subprocess.Popen([os.path.join(PROGRAM_DIR, "scriblet")], stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True, env=env)
        self.app = wait_until(self._find_app, "the program on the accessibility bus")
        self.frame = wait_until(lambda: self.window("^Scriblet$"), "the main window")
        wait_until(lambda: self.focused_text() is not None, "the focus in the text")

    def tearDown(self):
        # The program ends as a logout ends it, and leaves the accessibility
        # bus: a screen reader that still asked a killed program's objects
        # would wait out each call's time limit while the next test starts.
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=TIMEOUT)
        self.log.close()

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title_regex):
        """A top-level window of the program whose name matches the pattern."""
        import re
        for w in children(self.app):
            if re.search(title_regex, w.name or ""):
                return w
        return None

    def focused(self):
        """The object of the program that has the keyboard focus."""
        return find(self.app, lambda o: has_state(o, pyatspi.STATE_FOCUSED))

    def focused_text(self):
        o = self.focused()
        return o if o is not None and role(o) == pyatspi.ROLE_TEXT else None

    def status_fields(self):
        """The fields of the program's status line, as its status bar's
        children read them."""
        bar = find(self.frame, lambda o: role(o) == pyatspi.ROLE_STATUS_BAR)
        return [text_of(field) for field in children(bar)] if bar is not None else []
