"""The status line is the window's status bar, and a change of one of its
fields announces that field alone."""

import re
import unittest

import pyatspi

from a11ylib import Events, ProgramTest, find, keys, role, text_of, wait_until


class StatusLine(ProgramTest):
    def within_status(self, obj):
        """True for the status line or any object inside it."""
        for _ in range(6):
            if obj is None:
                return False
            if role(obj) == pyatspi.ROLE_STATUS_BAR or "% Free" in text_of(obj):
                return True
            obj = obj.parent
        return False

    def test_exposed_as_status_bar(self):
        bar = find(self.frame, lambda o: role(o) == pyatspi.ROLE_STATUS_BAR)
        self.assertIsNotNone(bar, "no status bar in the main window")
        shown = " ".join([text_of(bar)] + [text_of(c) for c in bar if c is not None])
        for field in ("% Free", "Insert", "Wrap"):
            self.assertIn(field, shown, "the status bar does not read the %r field" % field)

    def test_only_changed_field_announced(self):
        fields = self.status_fields()
        self.assertTrue(fields, "no status line")
        unchanged = next(f for f in fields if re.fullmatch(r"[A-Z][a-z]+ \d{1,2}, \d{4}", f))  # the date
        events = Events("object:property-change:accessible-name", "object:text-changed",
                        "object:children-changed")
        events.clear()
        keys("Insert")
        announced = wait_until(
            lambda: events.matching(lambda e: self.within_status(e["source"])
                                    and "Over" in "%s %s" % (e["name"], e["data"])),
            "the status line to announce the mode")
        for e in events.matching(lambda e: self.within_status(e["source"])):
            self.assertNotIn(unchanged, "%s %s" % (e["name"], e["data"]),
                             "a mode change announced the unchanged date too: %r" % e["type"])
        self.assertTrue(announced)
        events.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
