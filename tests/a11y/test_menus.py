"""Menu items are named by their captions alone and carry their shortcuts as
key bindings, as a screen reader expects."""

import unittest

import pyatspi

from a11ylib import ProgramTest, find_all, role

# Caption (without its mnemonic mark) and the key of every item that has one.
SHORTCUTS = {
    "Print": "Ctrl+P",
    "Print Selected": "Ctrl+L",
    "Exit & Save": "F12",
    "Undo": "Ctrl+Z",
    "Cut": "Ctrl+X",
    "Copy": "Ctrl+C",
    "Paste": "Ctrl+V",
    "Date": "F5",
    "Find...": "Ctrl+F",
    "Find Next": "F3",
    "Help Contents": "F1",
}


def normalised(binding):
    """One spelling for a key: "<Control>p" and "Ctrl+P" both give "ctrl+p"."""
    b = binding.strip().lower()
    for atspi, plain in (("<control>", "ctrl+"), ("<primary>", "ctrl+"), ("<alt>", "alt+"),
                         ("<shift>", "shift+")):
        b = b.replace(atspi, plain)
    return b


def bindings(item):
    action = item.queryAction()
    found = []
    for i in range(action.nActions):
        found += [normalised(part) for part in action.getKeyBinding(i).split(";") if part.strip()]
    return found


class MenuItems(ProgramTest):
    def items(self):
        bar = [o for o in find_all(self.frame, lambda o: role(o) == pyatspi.ROLE_MENU_BAR)][0]
        return find_all(bar, lambda o: role(o) == pyatspi.ROLE_MENU_ITEM)

    def test_names_are_captions(self):
        names = [item.name for item in self.items()]
        for name in names:
            self.assertNotIn("\t", name, "a menu item's name holds its shortcut: %r" % name)
        for caption in SHORTCUTS:
            self.assertIn(caption, [n.rstrip() for n in names], "no menu item named %r" % caption)

    def test_shortcuts_are_key_bindings(self):
        by_caption = {item.name.split("\t")[0].rstrip(): item for item in self.items()}
        for caption, key in SHORTCUTS.items():
            with self.subTest(item=caption):
                self.assertIn(caption, by_caption)
                self.assertIn(normalised(key), bindings(by_caption[caption]),
                              "%r: key bindings %r" % (caption, bindings(by_caption[caption])))
        # An item without a shortcut offers only its mnemonic.
        self.assertNotIn("ctrl+", " ".join(bindings(by_caption["Save"])))

    def test_bindings_in_screen_reader_form(self):
        # "access key;keys from the menu bar;shortcut", the form Orca splits.
        by_caption = {item.name: item for item in self.items()}
        bar = [o for o in find_all(self.frame, lambda o: role(o) == pyatspi.ROLE_MENU_BAR)][0]
        by_caption["File"] = [o for o in bar if o is not None and o.name == "File"][0]
        for caption, expected in (("Print", "p;<Alt>f:p;<Control>p"), ("Save", "v;<Alt>f:v;"),
                                  ("Date", "d;<Alt>e:d;F5"), ("File", "f;<Alt>f;")):
            with self.subTest(item=caption):
                self.assertEqual(by_caption[caption].queryAction().getKeyBinding(0), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
