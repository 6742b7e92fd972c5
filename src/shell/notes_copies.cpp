#include "shell/notes.h"

#include "platform/clock.h"
#include "platform/messages.h"

#include <QMetaObject>

// The conflict copies a sync engine leaves beside the notes when two
// computers changed them at once. They are read and merged on the work
// thread; the window's thread writes the merge into the data file (and so
// into the window, like any other change) when it is ready, while typing
// goes on. A copy leaves the shared folder once the notes hold its lines
// and it has stayed the same for a few seconds, so that the sync engine has
// sent it to every computer before it goes; only the computer that merged
// it says anything.

void Notes::lookAtCopies()
{
    if (m_file.unreadable())
        return;
    if (m_copiesLooking) {
        m_copiesWait = true;
        return;
    }
    m_copiesLooking = true;
    m_work.post([this, input = copyInput()] {
        const CopyMerge::Result result = CopyMerge::run(input);
        QMetaObject::invokeMethod(
            &m_watch, [this, result] { takeCopies(result); }, Qt::QueuedConnection);
    });
}

CopyMerge::Input Notes::copyInput() const
{
    const NotesState &state = m_file.state();
    CopyMerge::Input input;
    input.dataPath = m_file.dataPath();
    input.versions = m_file.versions();
    if (state.base())
        input.known << *state.base();
    if (state.lastRunBase())
        input.known << *state.lastRunBase();
    if (state.baseIsOwn())
        input.ownBase = state.base();
    input.ownSave = state.lastWritten();
    input.othersWaitMs = m_othersWaitMs;
    input.seen = m_copiesSeen;
    input.now = QDateTime::currentDateTimeUtc();
    input.keptAt = m_clock.now();
    return input;
}

void Notes::takeCopies(const CopyMerge::Result &result)
{
    m_copiesLooking = false;
    m_copiesSeen = result.seen;
    bool again = std::exchange(m_copiesWait, false);
    if (result.merged && result.disk) {
        // Written only over the version the merge read: one that came
        // since is merged again.
        const std::optional<NotesFile::OnDisk> now = m_file.readNow();
        again = again || !now || now->bytes != result.disk->bytes;
        if (!again && writeCopiesMerged(*result.merged, *now)) {
            lookOutside();
            tellBothKept(Merged{result.bothKept, now->content.text, *result.merged},
                QStringLiteral("The sync engine set aside another version of the notes (%1), changed on "
                               "another computer or by another program at the same time as these.")
                    .arg(result.mergedCopies.join(QStringLiteral(", "))));
            again = true; // the copies go once the file holds them
        }
    }
    if (again)
        lookAtCopies();
    else if (result.againInMs >= 0)
        m_copiesAgain.start(qMax(result.againInMs, 100));
}

bool Notes::writeCopiesMerged(const QString &merged, const NotesFile::OnDisk &found)
{
    try {
        const FileWriteLock lock = m_file.lockForWrite();
        m_file.writeOver(merged, found);
        return true;
    } catch (const PlatformError &) {
        // The copies stay where they are; a later look tries again.
        m_copiesAgain.start(CopyMerge::QuietMs);
        return false;
    }
}
