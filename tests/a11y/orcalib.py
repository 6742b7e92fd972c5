"""Helpers for tests of what the screen reader says: keys go in through the X
server as a user presses them, and what Orca would speak is read back from
the file that the session's speech server writes (session.sh --orca).

Each test starts the program with the focus in its text; Orca runs for the
whole session."""

import os
import sys
import time

from a11ylib import TIMEOUT, ProgramTest, keys

SPOKEN = os.environ.get("A11Y_SPOKEN", "")
# Orca speaks an event within a moment of it; this long without speech ends
# what one key brought.
QUIET = float(os.environ.get("A11Y_QUIET", "1.5"))


def spoken_size():
    return os.path.getsize(SPOKEN)


def spoken_since(offset):
    """What Orca said after offset, one text a line, with its trailing
    blanks (a key's echo ends in one) stripped."""
    with open(SPOKEN, "rb") as f:
        f.seek(offset)
        lines = f.read().decode("utf-8", "replace").splitlines()
    return [line.rstrip() for line in lines if line.strip()]


class OrcaTest(ProgramTest):
    """ProgramTest with Orca listening: say() presses keys and returns what
    Orca said about them."""

    def setUp(self):
        offset = spoken_size()
        super().setUp()
        # Orca has met the window once it has read its text.
        self.wait_for_speech(offset, self.text)

    def wait_for_speech(self, offset, expected, timeout=TIMEOUT):
        """Waits until Orca has said a text that contains expected (or any text
        when expected is None), then until it falls quiet; returns all it said
        after offset."""
        end = time.monotonic() + timeout
        while not any(expected is None or expected in line for line in spoken_since(offset)):
            if time.monotonic() >= end:
                raise AssertionError("Orca never said %r; it said %r" % (expected, spoken_since(offset)))
            time.sleep(0.05)
        size, quiet_since = spoken_size(), time.monotonic()
        while time.monotonic() - quiet_since < QUIET and time.monotonic() < end:
            time.sleep(0.05)
            if spoken_size() != size:
                size, quiet_since = spoken_size(), time.monotonic()
        return spoken_since(offset)

    def say(self, *names, expect=None):
        """Presses the keys and returns the texts Orca said about them (after
        one that contains expect, when given, and the quiet after it)."""
        offset = spoken_size()
        keys(*names)
        said = self.wait_for_speech(offset, expect)
        # What Orca said shows in the test's output (ctest -V).
        print("  %s -> %s" % (" ".join(names), " | ".join(said)), file=sys.stderr)
        return said

    def said(self, texts, expected):
        """Fails unless one of Orca's texts contains expected."""
        self.assertTrue(any(expected in t for t in texts), "Orca said %r, not %r" % (texts, expected))

    def steps(self, table):
        """Runs a table of (keys, a text Orca says after them, what one of its
        texts must contain; None: nothing asked), one subtest a row."""
        for keys, expect, contains in table:
            with self.subTest(keys=keys):
                said = self.say(*keys, expect=expect)
                if contains is not None:
                    self.said(said, contains)


def start_print_queue(*more_printers):
    """A private print server for the program to start with (its variables
    set in this process's environment), with its queue and the further
    printers named; stopped when the test ends."""
    import atexit
    import subprocess
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "print-queue.sh")
    queue = os.path.join(os.environ["E2E_DIR"], "queue")
    subprocess.run(["bash", script, "start", queue], check=True, stdout=subprocess.DEVNULL)
    atexit.register(subprocess.run, ["bash", script, "stop", queue], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
    variables = subprocess.run(["bash", script, "env", queue], check=True, capture_output=True, text=True).stdout
    for line in variables.splitlines():
        name, _, value = line.partition("=")
        if name:
            os.environ[name] = value
    for name in more_printers:
        subprocess.run(["lpadmin", "-p", name, "-E", "-v", "scribletfile:/out", "-m", "raw"], check=True,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["cupsaccept", name], check=True)
