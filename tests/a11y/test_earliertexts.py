"""Earlier Texts as a screen reader finds it: the list is a list whose items
name the date and what kept each text, the text is read-only text with its
marks, the buttons are named, and Tab reaches each of them in turn."""

import unittest

import pyatspi

from a11ylib import ProgramTest, find_all, has_state, keys, role, text_of, wait_until


def clear_notes(test):
    """Clear Scriblet, answered Yes: the cleared text becomes an earlier text."""
    keys("alt+f", "c")
    wait_until(lambda: test.focused() is not None and role(test.focused()) == pyatspi.ROLE_PUSH_BUTTON,
               "Clear's question")
    keys("y")
    wait_until(lambda: test.focused_text() is not None, "the focus back in the text")


class EarlierTexts(ProgramTest):
    text = "shopping list\r\nmilk"

    def open_dialog(self):
        keys("alt+f", "t")
        return wait_until(lambda: self.window(r"^Earlier Texts$"), "the Earlier Texts dialog")

    def test_list_text_and_buttons(self):
        clear_notes(self)
        dialog = self.open_dialog()
        lists = wait_until(lambda: find_all(dialog, lambda o: role(o) == pyatspi.ROLE_LIST) or None, "the list")
        self.assertEqual(lists[0].name, "Earlier texts")
        items = [o for o in lists[0] if o is not None and role(o) == pyatspi.ROLE_LIST_ITEM]
        self.assertEqual(len(items), 1)
        self.assertIn("Clear Scriblet", items[0].name)
        self.assertIn("shopping list", items[0].name)
        self.assertTrue(has_state(lists[0], pyatspi.STATE_FOCUSED) or has_state(items[0], pyatspi.STATE_FOCUSED))

        texts = find_all(dialog, lambda o: role(o) == pyatspi.ROLE_TEXT and o.name == "Selected text")
        self.assertEqual(len(texts), 1)
        self.assertFalse(has_state(texts[0], pyatspi.STATE_EDITABLE), "the text is read-only")
        self.assertIn("+ shopping list", text_of(texts[0]))
        buttons = sorted(o.name for o in find_all(dialog, lambda o: role(o) == pyatspi.ROLE_PUSH_BUTTON))
        self.assertEqual(buttons, ["Close", "Copy", "Restore"])

        # Tab: the text, then each button, named as it gets the focus.
        for expected in ("Selected text", "Restore", "Copy", "Close"):
            keys("Tab")
            wait_until(lambda: find_all(dialog, lambda o: o.name == expected
                                        and has_state(o, pyatspi.STATE_FOCUSED)) or None,
                       "the focus on %s" % expected)
        keys("Escape")
        wait_until(lambda: self.window(r"^Earlier Texts$") is None, "the dialog to close")


if __name__ == "__main__":
    unittest.main(verbosity=2)
