"""Print Setup as Orca reads it to a keyboard user: the printer and the paper
each box shows, when the dialog opens, on Tab, on each change and on Where
Am I."""

import unittest

from orcalib import OrcaTest, start_print_queue

# Listed after the test queue, scriblet-test, which the dialog opens on.
OTHER = "scriblet-zeta"

start_print_queue(OTHER)


class PrintSetup(OrcaTest):
    def test_boxes_speak_their_values(self):
        # (keys, a text Orca says, what it must contain)
        steps = [
            (("alt+f", "s"), "Name", "scriblet-test"),
            (("Down",), OTHER, OTHER),
            (("KP_Enter",), "Name", OTHER),  # Where Am I: Orca's KP_Enter
            (("Tab",), "Size", "A4"),
            (("KP_Enter",), "Size", "A4"),
            (("Down",), None, "Letter"),
            (("shift+Tab",), "Name", OTHER),
        ]
        self.steps(steps)


if __name__ == "__main__":
    unittest.main(verbosity=2)
