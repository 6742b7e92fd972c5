"""The About box reads in the order the eye reads it, and its OK button is
named "OK"."""

import unittest

import pyatspi

from a11ylib import ProgramTest, keys, wait_until, walk, role

# Top to bottom, as the box shows them.
READING_ORDER = ["Scriblet", "Version 2.0 for the Linux desktop", "A notepad that keeps",
                 "above all your windows.", "Press F1 for its help.", "OK"]


class AboutBox(ProgramTest):
    def open_box(self):
        keys("alt+h")
        keys("a")
        return wait_until(lambda: self.window(r"^About  Scriblet  2\.0"), "the About box")

    def test_reading_order_and_button_name(self):
        box = self.open_box()
        read = wait_until(
            lambda: [o.name for o in walk(box)
                     if role(o) in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON) and o.name.strip()],
            "the About box's labels")
        button = [o for o in walk(box) if role(o) == pyatspi.ROLE_PUSH_BUTTON][0]
        self.assertEqual(read, READING_ORDER, "the order a screen reader reads the box in")
        self.assertEqual(button.name, "OK", "the OK button's name")
        keys("Return")
        wait_until(lambda: self.window(r"^About") is None, "the About box to close")


if __name__ == "__main__":
    unittest.main(verbosity=2)
