#include "shell/notes.h"

#include "editing/changewatcher.h"
#include "files/pathtext.h"
#include "files/privatefile.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "store/basefile.h"
#include "store/datafile.h"
#include "store/diskversion.h"
#include "store/welcometext.h"
#include "values/linebreak.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QLocale>

// The notes as a start finds them: the data file loaded (or refused when it
// is too long), the notices of text kept aside, and the text a run that
// ended without saving left behind, offered back.

bool Notes::load()
{
    try {
        // The base the last run kept: read before this load replaces it.
        m_file.state().startedAfter(BaseFile::read(m_file.folders().basePath(m_file.key())));
        const NotesFile::Load found = m_file.load();
        // A base file that already holds these notes is not written again.
        if (!m_file.state().baseIsOwn())
            keepBase();
        if (found == NotesFile::Load::None) {
            showWelcome();
            return true;
        }
        if (found == NotesFile::Load::TooLong) {
            m_messages.show(QStringLiteral("The Scriblet data file exceeds 32K in length.") + LineBreak
                    + QStringLiteral("Reduce file size before restarting."),
                MessageBox::Exclamation);
            return false;
        }
        if (found == NotesFile::Load::TooLongOwn)
            openOverTheLimit();
        for (TextView *view : m_views)
            view->setLineSizer(m_file.lineSizer());
        m_views.active().setText(m_file.text());
    } catch (const PlatformError &e) {
        // The active view shows the welcome text, which must never replace
        // notes that could not be read.
        showWelcome();
        m_file.markUnreadable();
        m_messages.report(e.description());
    }
    return true;
}

void Notes::showWelcome()
{
    m_messages.reportAndContinue([&] { m_views.active().setText(welcomeText()); });
}

void Notes::openOverTheLimit()
{
    // Text this program saved over the limit opens, so that it can be
    // shortened here; the over-long file is kept as a version first.
    const Attempt kept = m_file.keepDataFileVersion(KeptBecause::Save);
    m_messages.show(QStringLiteral("The Scriblet data file exceeds 32K in length.") + LineBreak
            + QStringLiteral("Scriblet saved it so, and opens it: the long text is kept among the earlier "
                             "texts in %1, and the next save writes the text as it is then.")
                  .arg(PathText::shown(m_file.versions().folder())),
        MessageBox::Exclamation);
    // Not kept after all: the user hears why before the next save writes
    // over it.
    if (!kept)
        m_messages.report(kept.why());
}

void Notes::showKeptTextNotices()
{
    for (const QString &notice : m_file.takeNotices())
        m_messages.show(notice, MessageBox::Exclamation);
}

std::optional<RecoveryFile::Content> Notes::takeRecovered()
{
    if (std::optional<RecoveryFile::Content> found = RecoveryFile::read(m_file.recoveryPath()))
        return found;
    // Left by a run before the usual state folder filled up: it moves to the
    // folder in use, and goes or stays from there like any other.
    const QString earlier = m_file.earlierRecoveryPath();
    std::optional<RecoveryFile::Content> found
        = earlier.isEmpty() ? std::nullopt : RecoveryFile::read(earlier);
    if (found) {
        m_recovery.submit(*found);
        m_recovery.finish();
        if (RecoveryFile::read(m_file.recoveryPath()))
            PrivateFile::remove(earlier);
    }
    return found;
}

void Notes::offerRecovered()
{
    const std::optional<RecoveryFile::Content> found = takeRecovered();
    if (!found)
        return;
    if (!m_file.state().differsFromBase(found->text) && !m_file.unreadable()) {
        m_recovery.discard();
        return;
    }
    const QString until = QLocale::system().toString(found->typedUntil.toLocalTime(), QLocale::ShortFormat);
    const int answer
        = m_messages.show(QStringLiteral("Scriblet ended without saving the text typed until %1.").arg(until)
                + LineBreak + QStringLiteral("Restore that text?") + LineBreak
                + QStringLiteral("Yes shows it in the window, to be saved when you leave. "
                                 "No keeps it among the earlier texts (File, Earlier Texts)."),
            MessageBox::YesNo + MessageBox::Question);
    if (answer == MessageBox::IdYes) {
        restore(*found);
        return;
    }
    // Kept as an earlier version; the recovery file goes only once it is.
    if (const Attempt kept = m_file.keepVersion(found->text, KeptBecause::UnsavedTyping); !kept)
        m_messages.report(kept.why());
    else
        m_recovery.discard();
}

void Notes::restore(const RecoveryFile::Content &found)
{
    // The text was typed over another version of the data file than the one
    // there now (another computer, another program): the changes that
    // version brought are merged into it, against the base the text grew
    // from.
    const std::optional<QString> base = found.base ? found.base : m_file.state().lastRunBase();
    Merged merged{0, found.text, found.text};
    if (const std::optional<LineMerge::Result> result = m_file.mergeSince(base, found.text))
        merged = Merged{result->bothKept, found.text, result->text};
    m_views.active().setText(merged.after);
    m_file.state().restored();
    if (merged.after != found.text)
        tellBothKept(merged,
            QStringLiteral("Another computer or program changed the notes since that text was "
                           "typed; its changes were merged into the restored text."),
            true);
}
