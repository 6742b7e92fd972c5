"""The window menu has a key of its own that the window manager leaves to
the program, and the help's key table shows it."""

import os
import re
import unittest

import pyatspi

from a11ylib import PROGRAM_DIR, Events, ProgramTest, keys, wait_until

WINDOW_MENU = ("Restore", "Move", "Size", "Minimize", "Maximize", "Close & Save")


def help_keys(command):
    """The keys the help's key table gives for command."""
    with open(os.path.join(PROGRAM_DIR, "scriblet.hlp"), encoding="utf-8") as f:
        html = f.read()
    table = html[html.index('name="keys"'):]
    for cells in re.findall(r"<tr><td>(.*?)</td><td>(.*?)</td></tr>", table):
        if cells[1] == command:
            # "Alt+Minus (Alt+Space where ...)": each key without its note.
            return [k.split()[0] for k in re.split(r",| or |\(", cells[0]) if k.strip()]
    return []


def xdotool_key(key):
    """"Alt+-" -> "alt+minus": the key as xdotool names it."""
    names = {"-": "minus", "minus": "minus", "space": "space", "=": "equal", "period": "period"}
    *mods, last = re.split(r"\+(?=.)", key)
    last = names.get(last.lower(), last if len(last) > 1 else last.lower())
    return "+".join([m.lower() for m in mods] + [last])


class WindowMenu(ProgramTest):
    def test_own_key_opens_window_menu(self):
        listed = help_keys("the window menu")
        self.assertIn("Alt+Space", listed)
        own = [k for k in listed if k != "Alt+Space"]
        self.assertTrue(own, "the help gives the window menu no key but Alt+Space: %r" % listed)
        events = Events("object:state-changed")
        for key in own:
            with self.subTest(key=key):
                events.clear()
                # The key opens the menu; Down moves to its first item that
                # applies, which a screen reader then reads.
                keys(xdotool_key(key))
                wait_until(lambda: events.matching(lambda e: e["type"] == "object:state-changed:showing"
                                                   and e["role"] == pyatspi.ROLE_POPUP_MENU
                                                   and e["detail1"] == 1),
                           "a menu to open after %s" % key, 15)
                keys("Down")
                wait_until(lambda: events.matching(lambda e: e["type"] == "object:state-changed:focused"
                                                   and e["role"] == pyatspi.ROLE_MENU_ITEM
                                                   and e["detail1"] == 1 and e["name"] in WINDOW_MENU),
                           "an item of the window menu to have the focus after %s" % key, 15)
                keys("Escape")
        events.close()

if __name__ == "__main__":
    unittest.main(verbosity=2)
