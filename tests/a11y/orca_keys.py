"""What Orca says about the menus, the status line and the date stamp."""

import time
import unittest

from orcalib import OrcaTest

WINDOW_MENU = ("Restore", "Move", "Size", "Minimize", "Maximize", "Close & Save")


class Menus(OrcaTest):
    def test_menu_items_speak_their_keys(self):
        # (menu key, Down presses to reach the item, what Orca says)
        cases = [("alt+f", 2, "Print Ctrl+P"), ("alt+l", 1, "Find Next F3"), ("alt+h", 0, "Help Contents F1")]
        for menu, downs, expected in cases:
            with self.subTest(item=expected):
                said = self.say(menu, *(["Down"] * downs), expect=expected.split()[0])
                self.said(said, expected)
                self.say("Escape", "Escape")

    def test_window_menu_opens_on_first_enabled_item(self):
        # Its first item that applies is read without a Down; Escape reads
        # where the keyboard is again.
        said = self.say("alt+minus", expect=".")
        self.assertTrue(any(line.startswith(item) for line in said for item in WINDOW_MENU),
                        "Orca said %r on opening the window menu" % said)
        self.said(self.say("Escape", expect=self.text), self.text)


class StatusLine(OrcaTest):
    def test_status_bar_reads_each_field_once(self):
        fields = self.status_fields()
        self.assertTrue(fields)
        # Orca + KP_Enter twice: Orca's status bar command.
        said = " ".join(self.say("Insert+KP_Enter", "Insert+KP_Enter", expect=fields[-1]))
        for field in fields:
            self.assertEqual(said.count(field), 1, "Orca read %r as %r" % (field, said))

    def test_date_stamp_announced(self):
        self.say("ctrl+End")
        said = self.say("F5", expect="/")
        stamp = time.strftime("%m/%d/%y")
        self.said(said, stamp)


if __name__ == "__main__":
    unittest.main(verbosity=2)
