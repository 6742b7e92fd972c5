"""The color dialog's basic colors as Orca reads them to a keyboard user: the
current color when the dialog opens, and each cell the keys move to by a
color name and its red, green and blue."""

import unittest

from orcalib import OrcaTest


class BasicColors(OrcaTest):
    # Black on white: both are basic colors, in the grid's first column.
    settings = "[Scriblet]\nLeftJustify= 0\nForeColor= 0\nBackColor= 16777215\n"

    def test_cells_read_by_color(self):
        # (keys, a text Orca says, what it must contain)
        steps = [
            # Font Backcolor opens on white, the text's background.
            (("alt+s", "b"), "white", "white, red 255, green 255, blue 255"),
            (("Up",), "blue 127", "yellow, red 255, green 255, blue 127"),
            (("Left",), "green 255", "green, red 85, green 255, blue 127"),
            (("Escape",), self.text, self.text),
            # Font Forecolor opens on black.
            (("alt+s", "o"), "black", "black, red 0, green 0, blue 0"),
            (("Down",), "blue 127", "dark blue, red 0, green 0, blue 127"),
            (("Right",), "blue 127", "magenta, red 170, green 0, blue 127"),
        ]
        self.steps(steps)


class OtherColor(OrcaTest):
    # A text color that is no basic color: red 255, green 255, blue 128.
    settings = "[Scriblet]\nLeftJustify= 0\nForeColor= 8454143\n"

    def test_current_color_told(self):
        self.steps([
            (("alt+s", "o"), "Current color", "Current color: light yellow, red 255, green 255, blue 128"),
        ])


if __name__ == "__main__":
    unittest.main(verbosity=2)
