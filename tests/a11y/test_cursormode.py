"""Switching between insert and overwrite is announced, and typing over a
character reports that character as deleted."""

import unittest

import pyatspi

from a11ylib import Events, ProgramTest, keys, text_of, wait_until

SPOKEN = (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_ALERT)


class CursorMode(ProgramTest):
    def announced(self, events, word):
        """Events a screen reader speaks without the focus moving: an
        announcement, or a notification or alert that shows up."""
        return events.matching(
            lambda e: (e["type"].startswith("object:announcement") and word in str(e["data"]))
            or (e["role"] in SPOKEN and e["detail1"] == 1 and word in (e["name"] or "")))

    def test_mode_change_is_announced(self):
        events = Events("object:announcement", "object:state-changed:showing", "window:create")
        for word in ("Over", "Insert"):
            with self.subTest(mode=word):
                events.clear()
                keys("Insert")
                wait_until(lambda: self.announced(events, word), "an announcement of %r" % word, 15)
        events.close()

    def test_overwrite_reports_replaced_character(self):
        view = self.focused_text()
        keys("ctrl+Home", "Insert")
        events = Events("object:text-changed")
        events.clear()
        keys("X")
        wait_until(lambda: text_of(view).startswith("Xello"), "the typed character")
        wait_until(lambda: events.matching(lambda e: e["type"].startswith("object:text-changed:insert")),
                   "the insert event")
        deleted = [e["data"] for e in events.matching(
            lambda e: e["type"].startswith("object:text-changed:delete"))]
        self.assertEqual(deleted, ["h"], "what the delete events report as removed")
        events.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
