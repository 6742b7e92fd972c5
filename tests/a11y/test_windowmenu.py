"""The window menu has a key of its own that the window manager leaves to
the program, and the help's key table shows it."""

import os
import re
import unittest

import pyatspi

from a11ylib import PROGRAM_DIR, ProgramTest, find, has_state, keys, role, wait_until


def help_keys(command):
    """The keys the help's key table gives for command."""
    with open(os.path.join(PROGRAM_DIR, "scriblet.hlp"), encoding="utf-8") as f:
        html = f.read()
    table = html[html.index('name="keys"'):]
    for cells in re.findall(r"<tr><td>(.*?)</td><td>(.*?)</td></tr>", table):
        if cells[1] == command:
            return [k.strip() for k in re.split(r",| or ", cells[0]) if k.strip()]
    return []


def xdotool_key(key):
    """"Alt+-" -> "alt+minus": the key as xdotool names it."""
    names = {"-": "minus", "space": "space", "=": "equal", ".": "period"}
    *mods, last = re.split(r"\+(?=.)", key)
    last = names.get(last.lower(), last if len(last) > 1 else last.lower())
    return "+".join([m.lower() for m in mods] + [last])


class WindowMenu(ProgramTest):
    def open_menu(self):
        return find(self.app, lambda o: role(o) == pyatspi.ROLE_POPUP_MENU
                    and has_state(o, pyatspi.STATE_SHOWING)
                    and any(c is not None and c.name == "Restore" for c in o))

    def test_own_key_opens_window_menu(self):
        listed = help_keys("the window menu")
        self.assertIn("Alt+Space", listed)
        own = [k for k in listed if k != "Alt+Space"]
        self.assertTrue(own, "the help gives the window menu no key but Alt+Space: %r" % listed)
        for key in own:
            with self.subTest(key=key):
                keys(xdotool_key(key))
                wait_until(self.open_menu, "the window menu after %s" % key, 15)
                keys("Escape")
                wait_until(lambda: self.open_menu() is None, "the window menu to close")


if __name__ == "__main__":
    unittest.main(verbosity=2)
