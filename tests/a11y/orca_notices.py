"""What Orca says of things that show nowhere near the caret: Word Wrap
says its state as the cursor mode says its word, Find Next after a search
that ended says there is nothing to find again, and a change made elsewhere
while the user types is told once typing pauses, after the last key's echo,
and stays readable with Where Am I until the next edit."""

import os
import subprocess
import time
import unittest

from a11ylib import PROGRAM_DIR
from orcalib import OrcaTest, spoken_size, spoken_since


class Notices(OrcaTest):
    def test_word_wrap_and_find_next(self):
        # (keys, a text Orca says, what it must contain)
        self.steps([
            (("alt+s", "w"), "Wrap On", "Wrap On"),
            (("alt+s", "w"), "Wrap Off", "Wrap Off"),
            # A search to its end: "Text search completed."; F3 then has
            # nothing to search for again.
            (("ctrl+f", "w", "o", "r", "l", "d", "Return"), None, None),
            (("F3",), "Text search completed", "Text search completed"),
            (("Return",), None, None),
            (("F3",), "Nothing to find again", "Nothing to find again"),
        ])

    def test_change_elsewhere_told_after_typing(self):
        self.say("End")
        offset = spoken_size()
        typed = "abcdefghijklmnopqrstuvwxyz"
        typing = subprocess.Popen(["xdotool", "type", "--delay", "120", typed])
        # Another program writes the notes while the user types, in a word
        # of its own, so that the two merge without both texts kept.
        time.sleep(0.8)
        with open(os.path.join(PROGRAM_DIR, "scriblet.dat"), "w", newline="") as f:
            f.write(self.text.capitalize())
        typing.wait(timeout=30)
        said = self.wait_for_speech(offset, "changed elsewhere")
        print("  typing -> %s" % " | ".join(said))
        notice = next(i for i, line in enumerate(said) if "changed elsewhere" in line)
        echoes = [i for i, line in enumerate(said) if line in typed]
        self.assertTrue(echoes and echoes[-1] < notice, "the notice came amid the echoes: %r" % said)
        # Readable again with Where Am I (Orca's KP_Enter) until the next edit.
        self.said(self.say("KP_Enter", expect="changed elsewhere"), "changed elsewhere")
        self.say("x")
        said = self.say("KP_Enter", expect="text")
        self.assertFalse(any("changed elsewhere" in line for line in said), "Orca said %r" % said)

if __name__ == "__main__":
    unittest.main(verbosity=2)
