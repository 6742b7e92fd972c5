"""What Orca says about the menus, the status line and the date stamp."""

import time
import unittest

from orcalib import OrcaTest

WINDOW_MENU = ("Restore", "Move", "Size", "Minimize", "Maximize", "Close & Save")


class Menus(OrcaTest):
    def test_menu_items_speak_their_keys(self):
        # (menu key, Down presses to reach the item, what Orca says)
        cases = [("alt+f", 3, "Print Ctrl+P"), ("alt+l", 1, "Find Next F3"), ("alt+h", 0, "Help Contents F1")]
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
        before = self.status_fields()
        self.assertTrue(before)
        # Orca + KP_Enter twice: Orca's status bar command.
        said = " ".join(self.say("Insert+KP_Enter", "Insert+KP_Enter", expect=before[-1]))
        # The clock and the free memory may change meanwhile: the fields
        # that stayed as they were.
        fields = [field for field in self.status_fields() if field in before]
        self.assertGreaterEqual(len(fields), 4)
        for field in fields:
            self.assertEqual(said.count(field), 1, "Orca read %r as %r" % (field, said))

    def test_date_stamp_announced(self):
        self.say("ctrl+End")
        before = time.strftime("%m/%d/%y")
        said = self.say("F5", expect="/")
        # The stamp as typed (MM/dd/yy), of the day before or after the key.
        self.assertTrue(any(stamp in line for line in said for stamp in (before, time.strftime("%m/%d/%y"))),
                        "Orca said %r after F5" % said)


if __name__ == "__main__":
    unittest.main(verbosity=2)
