"""The help window as a screen reader meets it: its topics are links that can
be reached by name and followed, Tab names the link it moves to, headings are
headings, Escape closes it and the notepad's text has the focus again."""

import os
import re
import unittest
from html import unescape

import pyatspi

from a11ylib import PROGRAM_DIR, ProgramTest, find_all, has_state, keys, role, text_of, wait_until, walk


def has_text(obj):
    try:
        obj.queryText()
        return True
    except NotImplementedError:
        return False


def help_topics():
    """The contents list of the help file: (anchor, title) in order."""
    with open(os.path.join(PROGRAM_DIR, "scriblet.hlp"), encoding="utf-8") as f:
        html = f.read()
    return re.findall(r'<li><a href="#(\w+)">(.*?)</a></li>', html)


class HelpWindow(ProgramTest):
    def open_help(self):
        keys("F1")
        return wait_until(lambda: self.window("^Scriblet Help$"), "the help window")

    def links(self, help_window):
        return wait_until(lambda: find_all(help_window, lambda o: role(o) == pyatspi.ROLE_LINK),
                          "links in the help window", 15)

    def test_topics_are_links_that_follow(self):
        help_window = self.open_help()
        links = {link.name: link for link in self.links(help_window)}
        topics = help_topics()
        self.assertTrue(topics)
        for _, title in topics:
            self.assertIn(title, links, "no link named %r" % title)
        # Following the last topic's link brings the reader to its heading.
        title = topics[-1][1]
        action = links[title].queryAction()
        action.doAction(0)
        # The help's text: the window itself or an object in it.
        text = next(o for o in [help_window, *walk(help_window)] if has_text(o) and title in text_of(o))
        wait_until(lambda: text_of(text)[text.queryText().caretOffset:].startswith(title),
                   "the caret at the heading %r" % title, 15)

    def test_headings(self):
        help_window = self.open_help()
        headings = wait_until(
            lambda: [h.name for h in find_all(help_window, lambda o: role(o) == pyatspi.ROLE_HEADING)],
            "headings in the help window", 15)
        for _, title in help_topics():
            self.assertIn(title, headings)

    def test_tab_names_the_link(self):
        help_window = self.open_help()
        keys("Tab")
        first = help_topics()[0][1]
        wait_until(lambda: [link.name for link in find_all(help_window, lambda o: role(o) == pyatspi.ROLE_LINK
                                                          and has_state(o, pyatspi.STATE_FOCUSED))] == [first],
                   "the focus on the link %r" % first, 15)

    def test_paths_stay_on_one_line(self):
        # A path broken across two lines is read as two words.
        with open(os.path.join(PROGRAM_DIR, "scriblet.hlp"), encoding="utf-8") as f:
            html = f.read()
        paths = [unescape(p) for p in re.findall(r"<(?:code|pre)>([^<\s]*/[^<\s]*)</(?:code|pre)>", html)]
        # The versions folder is filled in when the help opens, in a block
        # that never wraps (tst_helpabout lays the filled-in paths out).
        self.assertIn("<pre>{versions-folder}</pre>", html)
        self.assertIn("~/.local/share/scriblet/versions/", paths)
        help_window = self.open_help()
        text = wait_until(lambda: next(o for o in [help_window, *walk(help_window)]
                                       if has_text(o) and paths[0] in text_of(o)), "the help's text", 15)
        whole, t = text_of(text), text.queryText()
        for path in paths:
            with self.subTest(path=path):
                start = whole.index(path)
                line, line_start, _ = t.getTextAtOffset(start, pyatspi.TEXT_BOUNDARY_LINE_START)
                self.assertIn(path, line, "the line at %r reads %r" % (path, line))

    def test_escape_closes_and_gives_focus_back(self):
        help_window = self.open_help()
        wait_until(lambda: has_state(help_window, pyatspi.STATE_ACTIVE), "the help window active")
        keys("Escape")
        wait_until(lambda: self.window("^Scriblet Help$") is None
                   or not has_state(self.window("^Scriblet Help$"), pyatspi.STATE_SHOWING),
                   "the help window to close", 15)
        wait_until(lambda: not has_state(self.frame, pyatspi.STATE_ICONIFIED)
                   and has_state(self.frame, pyatspi.STATE_ACTIVE), "the notepad restored and active", 15)
        wait_until(self.focused_text, "the focus in the notepad's text", 15)
        self.assertIn("hello world", text_of(self.focused_text()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
