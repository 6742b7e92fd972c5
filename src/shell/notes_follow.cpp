#include "shell/notes.h"

#include "accessibility/announcer.h"
#include "editing/changewatcher.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "store/conflictcopy.h"
#include "store/linemerge.h"
#include "values/linebreak.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QScopedValueRollback>
#include <QTimer>

const QString Notes::OtherChangedSamePlaces
    = QStringLiteral("Another computer or program changed the notes in the same places as this window.");

void Notes::followOutside()
{
    QObject::connect(&m_watch, &FileWatch::changed, &m_watch, [this] { lookOutside(); });
    QObject::connect(&m_watch, &FileWatch::copiesChanged, &m_watch, [this] { lookAtCopies(); });
    m_watch.setCopyTest(ConflictCopy::isCopyOf);
    m_watch.watch(m_file.dataPath());
    lookOutside();
    lookAtCopies();
}

void Notes::lookOutside()
{
    // A question about the notes is open, or a look already runs: this one
    // comes after it.
    if (m_busy) {
        m_lookWaits = true;
        return;
    }
    if (m_file.unreadable())
        return;
    {
        const QScopedValueRollback busy(m_busy, true);
        // Missing (between a sync engine's renames), too long or unreadable:
        // the next change tells when there is something to take.
        const std::optional<NotesFile::OnDisk> found = m_file.readNow();
        if (!found)
            return;
        if (!m_file.state().alreadyLookedAt(found->bytes))
            takeIntoWindow(*found);
        m_file.state().lookedAt(found->bytes);
    }
    lookIfWaiting();
    // A copy waiting for the notes to hold its lines is looked at again.
    if (!m_copiesSeen.isEmpty())
        lookAtCopies();
}

void Notes::lookIfWaiting()
{
    if (!m_lookWaits)
        return;
    m_lookWaits = false;
    QTimer::singleShot(0, &m_watch, [this] { lookOutside(); });
}

void Notes::takeIntoWindow(const NotesFile::OnDisk &found)
{
    const QString &theirs = found.content.text;
    const std::optional<QString> base = m_file.state().base();
    // The file holds what the window grew from (its own save, the same
    // bytes again): nothing new.
    if (base && theirs == *base)
        return;
    const QString ours = text();
    if (ours == theirs) {
        m_file.takeIn(found);
        tookVersion();
        textSafe();
        return;
    }
    const bool unchanged = base ? ours == *base : !m_file.state().changed();
    if (unchanged) {
        // What the window showed is kept; the version from elsewhere takes
        // its place, caret and lines in sight kept.
        // It is the data file's text as it was before: a version that cannot
        // be kept costs none of this window's work, and is not worth a box
        // over a change from elsewhere.
        if (base)
            static_cast<void>(m_file.keepVersion(ours, KeptBecause::Outside));
        showTakenIn(theirs);
        m_file.takeIn(found);
        tookVersion();
        textSafe();
        announce(QStringLiteral("The notes were changed elsewhere; Scriblet shows them as saved there."));
        return;
    }
    // Both sides' changes, marked changed: the next save writes them.
    const Merged merged = showMerged(theirs);
    m_file.mergeIn(found);
    tookVersion();
    // The typing goes to the recovery file with the base it now grew from.
    m_typing.edited();
    announce(QStringLiteral("The notes were changed elsewhere; those changes were merged into the text."));
    tellBothKept(merged, OtherChangedSamePlaces);
}

void Notes::tookVersion()
{
    keepBase();
    // Its encoding may differ from the one read before: the limit counts it.
    for (TextView *view : m_views)
        view->setLineSizer(m_file.lineSizer());
    // A computer that only follows the others never saves: the versions
    // kept meanwhile stay bounded all the same (those that cannot go now go
    // at a later prune).
    static_cast<void>(m_file.pruneVersions());
}

std::optional<Notes::Merged> Notes::takeOtherChanges()
{
    const std::optional<NotesFile::OnDisk> found = m_file.readNow();
    if (!found)
        return std::nullopt; // nothing that loads: the write keeps it as an earlier version
    return showMerged(found->content.text);
}

Notes::Merged Notes::showMerged(const QString &theirs)
{
    Merged merged;
    merged.before = text();
    const LineMerge::Result result = m_file.mergeFound(theirs, merged.before);
    merged.after = result.text;
    merged.bothKept = result.bothKept;
    if (merged.after != merged.before)
        showTakenIn(merged.after);
    return merged;
}

void Notes::showTakenIn(const QString &text)
{
    TextView &view = m_views.active();
    view.replaceText(text);
    view.document()->clearUndoRedoStacks();
}

void Notes::tellBothKept(const Merged &merged, const QString &what, bool evenIfClean) const
{
    if (merged.bothKept == 0 && !evenIfClean)
        return;
    const auto [first, last] = LineMerge::linesChanged(merged.before, merged.after);
    const QString where = first == last ? QStringLiteral("line %1").arg(first)
                                        : QStringLiteral("lines %1 to %2").arg(first).arg(last);
    const QString places
        = merged.bothKept == 1 ? QStringLiteral("1 place") : QStringLiteral("%1 places").arg(merged.bothKept);
    const QString how = merged.bothKept == 0
        ? QStringLiteral("Its changes are in %1.").arg(where)
        : QStringLiteral("Both texts are kept in %1, this computer's first; the other text is in %2.")
              .arg(places, where);
    m_messages.show(what + LineBreak + how, MessageBox::Information);
}

void Notes::announce(const QString &message) const
{
    Announcer::notice(&m_views.active(), message);
}
