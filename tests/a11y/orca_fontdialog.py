"""The font dialog as Orca reads it to a keyboard user: its family, style
and size lists by name, and the Writing System box with the writing system
it shows, on Tab, on Where Am I and on a change."""

import unittest

from orcalib import OrcaTest


class FontDialog(OrcaTest):
    def test_lists_and_box_named(self):
        # (keys, a text Orca says, what it must contain)
        steps = [
            (("alt+s", "f"), "List with", "Font."),
            (("Tab",), "List with", "Font style."),
            (("Tab",), "List with", "Size."),
            (("Tab", "Tab"), "Writing System", "Any."),
            (("KP_Enter",), "Writing System", "Any."),  # Where Am I
            (("Down",), "notification", "notification Latin."),
        ]
        self.steps(steps)


if __name__ == "__main__":
    unittest.main(verbosity=2)
