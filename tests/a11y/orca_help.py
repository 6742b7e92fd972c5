"""The help as Orca reads it to a keyboard user: a window with a title, links
that Return follows, the topic read from its heading on as Down moves; F1 in
the About box brings the help too."""

import os
import re
import unittest
from html import unescape

from orcalib import OrcaTest
from a11ylib import PROGRAM_DIR


def help_html():
    with open(os.path.join(PROGRAM_DIR, "scriblet.hlp"), encoding="utf-8") as f:
        return f.read()


def topic_lines(anchor):
    """The heading of a topic and the first words of its first paragraph."""
    html = help_html()
    heading = re.search(r'<h2><a name="%s">(.*?)</a></h2>' % anchor, html).group(1)
    after = html[html.index('name="%s"' % anchor):]
    paragraph = re.search(r"<(?:p|dt)>(.*?)</", after, re.S).group(1)
    words = unescape(re.sub(r"<[^>]+>", "", paragraph)).split()
    return unescape(heading), " ".join(words[:3])


class HelpWindow(OrcaTest):
    def open_help(self):
        said = self.say("F1", expect="Scriblet Help")
        self.said(said, "Scriblet Help frame")
        return said

    def test_titled_window(self):
        self.open_help()
        # Orca's command for the window's title: Orca (Insert) + KP_Enter.
        self.said(self.say("Insert+KP_Enter", expect="Scriblet Help"), "Scriblet Help")

    def test_return_on_link_reads_topic_and_down_reads_on(self):
        self.open_help()
        self.said(self.say("Tab", expect="link"), "Getting started link")
        self.said(self.say("Tab", expect="link"), "The File menu link")
        heading, first_words = topic_lines("file")
        # Return follows the link: Orca reads the topic's heading, and Down
        # then reads on in the topic.
        self.said(self.say("Return", expect=heading), heading)
        self.said(self.say("Down", expect=first_words), first_words)
        # The caret is in the topic: Up reads its heading again, Page Down
        # a line further on in the help.
        self.said(self.say("Up", expect=heading), heading)
        text = " ".join(unescape(re.sub(r"<[^>]+>", " ", help_html())).split())
        said = [line for line in self.say("Next", expect=None) if line.lower() != "page down"]
        self.assertTrue(said and all(" ".join(line.split()) in text for line in said),
                        "Orca said %r after Page Down" % said)

    def test_f1_in_about_box_closes_it_and_opens_help(self):
        said = self.say("alt+h", "a", expect="Press F1 for its help")
        self.said(said, "About")
        said = self.open_help()
        self.assertNotIn("About", " ".join(said))
        # The About box is gone: Escape closes the help and the notepad's text is read.
        self.said(self.say("Escape", expect=self.text), self.text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
