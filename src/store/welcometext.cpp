/*
 * Supplies a fixed greeting, held as separate lines and joined with LineBreak into one string on
 * each call.
 */
#include "store/welcometext.h"

#include "values/linebreak.h"

#include <QStringList>

// The text as users have always read it; its "every ten minutes" is a round
// figure for the backup's twelve (MinuteTimer).
QString welcomeText()
{
    // Static, so the list is built on the first call and reused afterwards. Each entry is one
    // displayed line, wrapped by hand: rewording one may mean moving words to its neighbours. The
    // empty QString() entries become the blank lines between paragraphs.
    static const QStringList lines = {
        QStringLiteral("Welcome to Scriblet, the personal Windows notepad designed"),
        QStringLiteral("for quickly recording and printing short notes and reminders."),
        QStringLiteral("Scriblet's text is stored in a dedicated file that's automatically"),
        QStringLiteral("saved every ten minutes and on exit.  Scriblet stays on top and"),
        QStringLiteral("uses menu commands similar to those in Windows Notepad."),
        QString(),
        QStringLiteral("Unlike Notepad, Scriblet can display Windows fonts and print them"),
        QStringLiteral("if supported by your printer.  Scriblet remembers its dimensions,"),
        QStringLiteral("font size, font type, color scheme, and other settings between"),
        QStringLiteral("sessions.  Click on the Help menu or press the F1 key for more"),
        QStringLiteral("information."),
        QString(),
        QStringLiteral("When you're ready to use Scriblet, delete this text by clicking the"),
        QStringLiteral("Clear item in the File menu and start typing!  But first use the"),
        QStringLiteral("Settings menu to select a color scheme and font.  The Quick"),
        QStringLiteral("Exit item in the Help menu exits without saving your settings"),
        QStringLiteral("and text."),
    };
    // The break goes only between entries, so the 17 entries give 16 breaks and the text ends at
    // "and text." without a trailing one.
    return lines.join(LineBreak);
}
