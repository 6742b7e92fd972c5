"""The font dialog as Orca reads it to a keyboard user: its family, style
and size lists by name, and the Writing System box with the writing system
it shows, on Tab and on Where Am I."""

import unittest

from orcalib import OrcaTest


class FontDialog(OrcaTest):
    def test_lists_and_box_named(self):
        # (keys, a text Orca says, a line Orca must say whole)
        steps = [
            (("alt+s", "f"), "List with", "Font."),
            (("Tab",), "List with", "Font style."),
            (("Tab",), "List with", "Size."),
            (("Tab", "Tab"), "Writing System", "Any."),
            (("KP_Enter",), "Writing System", "Any."),  # Where Am I
        ]
        for keys, expect, line in steps:
            with self.subTest(keys=keys):
                said = self.say(*keys, expect=expect)
                self.assertIn(line, said)


if __name__ == "__main__":
    unittest.main(verbosity=2)
