#include "shell/notes.h"

#include "editing/changewatcher.h"
#include "platform/announcer.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "store/conflictcopy.h"
#include "store/linemerge.h"
#include "values/linebreak.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

void Notes::followOutside()
{
    QObject::connect(&m_watch, &FileWatch::changed, &m_watch, [this] { lookOutside(); });
    m_watch.watch(m_file.dataPath());
    lookOutside();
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
        std::optional<NotesFile::OnDisk> found = m_file.readNow();
        if (!found)
            return;
        mergeConflictCopies(*found);
        if (found->bytes != m_looked)
            takeIntoWindow(*found);
        m_looked = found->bytes;
    }
    lookIfWaiting();
}

void Notes::lookIfWaiting()
{
    if (!m_lookWaits)
        return;
    m_lookWaits = false;
    QTimer::singleShot(0, &m_watch, [this] { lookOutside(); });
}

void Notes::mergeConflictCopies(NotesFile::OnDisk &found)
{
    const QStringList copies = ConflictCopy::beside(m_file.dataPath());
    if (copies.isEmpty())
        return;
    // Each copy's changes go into the file's text where they merge cleanly
    // against the base the two grew apart from.
    QString text = found.content.text;
    QStringList merged, apart;
    for (const QString &copy : copies) {
        const std::optional<QString> theirs = m_file.readCopy(copy);
        if (!theirs)
            continue; // a link, a folder or a file too long: left alone
        const std::optional<QString> base = *theirs == text ? text : m_file.commonBase(*theirs, text);
        const LineMerge::Result result = base ? LineMerge::merge(*base, *theirs, text) : LineMerge::Result{};
        if (base && result.clean) {
            text = result.text;
            merged << copy;
        } else {
            apart << copy;
        }
    }
    if (text != found.content.text) {
        try {
            found = m_file.writeOver(text, found);
        } catch (const PlatformError &) {
            return; // the copies stay where they are; the next look tries again
        }
    }
    // Their text is in the notes now, or they are told and kept: either way
    // they leave the synced folder, where they would pile up.
    for (const QString &copy : merged)
        ignoreErrors([&] { m_file.moveIntoVersions(copy); });
    for (const QString &copy : apart) {
        QString kept;
        try {
            kept = m_file.moveIntoVersions(copy);
        } catch (const PlatformError &) {
            kept = copy;
        }
        m_messages.show(QStringLiteral("The sync engine set aside another version of the notes, %1, "
                                       "whose changes overlap those in the notes.")
                            .arg(QFileInfo(copy).fileName())
                + LineBreak + QStringLiteral("That version is kept in %1.").arg(kept),
            MessageBox::Information);
    }
}

void Notes::takeIntoWindow(const NotesFile::OnDisk &found)
{
    const QString &theirs = found.content.text;
    const std::optional<QString> &base = m_file.savedText();
    // The file holds what the window grew from (its own save, the same
    // bytes again): nothing new.
    if (base && theirs == *base)
        return;
    const QString ours = text();
    if (ours == theirs) {
        takeVersion(found);
        m_changes.markSaved();
        textSafe();
        return;
    }
    const bool unchanged = base ? ours == *base : !m_changes.isChanged();
    if (unchanged) {
        // What the window showed is kept; the version from elsewhere takes
        // its place, caret and lines in sight kept.
        if (base)
            ignoreErrors([&] { m_file.keepVersion(ours, KeptBecause::Outside); });
        m_views.active().replaceText(theirs);
        takeVersion(found);
        m_changes.markSaved();
        textSafe();
        announce(QStringLiteral("The notes were changed elsewhere; Scriblet shows them as saved there."));
        return;
    }
    const LineMerge::Result merged = LineMerge::merge(base.value_or(QString()), theirs, ours);
    if (merged.clean) {
        // Both sides' changes, marked changed: the next save writes them.
        m_views.active().replaceText(merged.text);
        takeVersion(found);
        m_changes.markChanged();
        announce(
            QStringLiteral("The notes were changed elsewhere; those changes were merged into the text."));
        return;
    }
    // The same lines changed both here and there: the window keeps its text
    // and the save asks; the other version is kept meanwhile.
    ignoreErrors([&] { m_file.versions().keep(found.bytes, m_platform.now(), KeptBecause::Outside); });
    announce(QStringLiteral("The notes were changed elsewhere in the lines changed here; the window keeps "
                            "its text, and the other version is kept as an earlier version."));
}

void Notes::takeVersion(const NotesFile::OnDisk &found)
{
    m_file.follow(found);
    // Its encoding may differ from the one read before: the limit counts it.
    for (TextView *view : m_views)
        view->setLineSizer(m_file.lineSizer());
    // A computer that only follows the others never saves: the versions
    // kept meanwhile stay bounded all the same.
    m_file.pruneVersions();
}

void Notes::takeOtherChanges()
{
    const std::optional<NotesFile::OnDisk> found = m_file.readNow();
    if (!found)
        return;
    const QString ours = text();
    const LineMerge::Result merged
        = LineMerge::merge(m_file.savedText().value_or(QString()), found->content.text, ours);
    if (merged.text != ours)
        m_views.active().replaceText(merged.text);
}

void Notes::announce(const QString &message) const
{
    Announcer::announce(m_views.active().window(), message);
}
