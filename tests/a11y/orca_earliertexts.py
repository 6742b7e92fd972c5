"""What Orca says in Earlier Texts: the dialog's title, each entry with its
date and what kept it as the keys move to it, the read-only text with its
marks, and each button by its name."""

import unittest

from orcalib import OrcaTest


class EarlierTexts(OrcaTest):
    text = "shopping list"

    def test_dialog_read_step_by_step(self):
        # Save after a change keeps the text it replaces; Clear Scriblet,
        # answered Yes, keeps the cleared one.
        self.say("ctrl+End", "x", expect="x")
        self.say("alt+f", "v", expect="shopping listx")
        self.say("alt+f", "c", expect="Scriblet")
        self.say("y", expect=None)
        said = self.say("alt+f", "t", expect="Clear Scriblet")
        self.said(said, "Earlier Texts dialog")
        self.said(said, "List with 2 items")
        self.said(said, "shopping listx")
        self.said(self.say("Down", expect="Save"), "shopping list")
        self.said(self.say("Up", expect="Clear Scriblet"), "shopping listx")
        # The text: read-only, with the line's mark.
        said = self.say("Tab", expect="read only text")
        self.said(said, "+ shopping listx")
        self.said(self.say("Tab", expect="Restore"), "Restore")
        self.said(self.say("Tab", expect="Copy"), "Copy")
        self.said(self.say("Tab", expect="Close"), "Close")
        self.say("Escape", expect=None)


if __name__ == "__main__":
    unittest.main(verbosity=2)
