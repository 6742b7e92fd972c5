#include "shell/notes.h"

#include "editing/changewatcher.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/messages.h"
#include "store/basefile.h"
#include "values/linebreak.h"
#include "widgets/textview.h"
#include "widgets/textviews.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopedValueRollback>

Notes::Notes(MessageBoxes &boxes, CommonDialogs &dialogs, const Clock &clock, const Messages &messages,
    TextViews &views, ChangeWatcher &changes)
    : m_boxes(boxes)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_messages(messages)
    , m_views(views)
    , m_changes(changes)
    , m_file(clock)
    , m_typing([this] { takeTyped(); })
{
    m_changes.setState(m_file.state());
    m_boxes.setBeforeBlocking([this] { keepTypedNow(); });
    m_othersWaitMs = CopyMerge::OthersWaitMs
        + int(QRandomGenerator::global()->bounded(CopyMerge::OthersWaitMostMs - CopyMerge::OthersWaitMs + 1));
    m_copiesAgain.setSingleShot(true);
    QObject::connect(&m_copiesAgain, &QTimer::timeout, &m_watch, [this] { lookAtCopies(); });
}

Notes::~Notes()
{
    m_boxes.setBeforeBlocking(nullptr);
    // A base still on its way is written now: the work thread drops what
    // it has not started.
    if (m_baseWritten != m_baseKept && !m_file.key().isEmpty())
        ignoreErrors(
            [&] { BaseFile::write(m_file.folders().basePath(m_file.key()), *m_file.state().base()); });
}

void Notes::setLocation(const QString &directory, const QString &name, const NotesFolders &folders)
{
    m_file.setLocation(directory, name, folders);
    m_recovery.setPath(m_file.recoveryPath());
}

QString Notes::text() const
{
    return m_views.active().text();
}

void Notes::write(KeptBecause why)
{
    m_file.checkWritable();
    // The check for another version and the write are one step against
    // other copies that write the same file through another name.
    std::optional<FileWriteLock> lock(m_file.lockForWrite());
    std::optional<Merged> merged;
    const bool outside = m_file.changedOutside();
    if (outside) {
        // Another computer's or program's version: merged like any other
        // change, and kept as an earlier version by the write.
        merged = takeOtherChanges();
        why = KeptBecause::Outside;
    }
    const Attempt kept = writeNow(why);
    lock.reset(); // no lock is held while the user reads
    if (merged)
        tellBothKept(*merged, OtherChangedSamePlaces);
    else if (outside && !kept)
        // A version that did not load into the window was only in the data
        // file, and the earlier versions could not take it.
        m_messages.report(kept.why());
}

Attempt Notes::writeNow(KeptBecause why)
{
    const Attempt kept = m_file.write(text(), why);
    textSafe();
    keepBase();
    return kept;
}

void Notes::save()
{
    m_messages.reportAndContinue([&] { write(KeptBecause::Save); });
}

bool Notes::saveAnswered()
{
    if (!m_file.state().changed())
        return true;
    // An unchanged text is older than the version another program wrote.
    if (!m_file.state().differsFromBase(text()) && !m_file.unreadable() && m_file.changedOutside())
        return true;
    try {
        write(KeptBecause::Exit);
        return true;
    } catch (const PlatformError &e) {
        m_messages.report(e.description());
        return false;
    }
}

void Notes::saveUnattended()
{
    if (!m_file.state().changed())
        return;
    // Taken first: until the text is in the data file or the earlier
    // versions, the recovery file holds it.
    keepTypedNow();
    if (!m_file.saveUnattended(text()))
        return;
    keepBase();
    // Kept elsewhere than the data file (the next start names the place):
    // an earlier version too, so that the start does not offer it again.
    // Not kept: the recovery file keeps it.
    if (!m_file.state().differsFromBase(text()) || m_file.keepVersion(text(), KeptBecause::Exit))
        textSafe();
}

void Notes::writeBackup()
{
    // Silent, and the text stays marked changed: the exit must still write the data file.
    if (!m_file.state().changed())
        return;
    // On the writer's thread: a slow disk never holds up the window.
    m_writes.submit(m_file.backupPath(), [write = m_file.backupWrite(text())] { ignoreErrors(write); });
}

void Notes::onTextChange(const TextView &view)
{
    bool edited = false;
    {
        const QScopedValueRollback inChange(m_inTextChange, true);
        edited = m_changes.onTextChange(view);
    }
    if (edited)
        m_typing.edited();
}

void Notes::keepTypedNow()
{
    if (!m_inTextChange)
        m_typing.takeNow();
}

void Notes::takeTyped()
{
    m_recovery.submit(RecoveryFile::Content{
        text(), m_clock.now(), m_file.state().diskFingerprint(), m_file.state().base()});
}

void Notes::keepBase()
{
    const std::optional<QString> &base = m_file.state().base();
    if (!base)
        return;
    const int kept = ++m_baseKept;
    m_work.post([this, kept, path = m_file.folders().basePath(m_file.key()), text = *base] {
        ignoreErrors([&] { BaseFile::write(path, text); });
        m_baseWritten = kept;
    });
}

void Notes::textSafe()
{
    m_typing.cancel();
    m_recovery.discard();
}

void Notes::keepCleared(const QString &removed)
{
    // Undo still brings it back: the user hears that no earlier version does.
    if (const Attempt kept = m_file.keepVersion(removed, KeptBecause::Clear); !kept)
        m_messages.report(kept.why());
}

void Notes::keepUnsaved()
{
    if (m_file.state().changed() && m_file.state().differsFromBase(text())
        && !m_file.keepVersion(text(), KeptBecause::QuickExit)) {
        // Not kept: the recovery file keeps it instead.
        keepTypedNow();
        return;
    }
    textSafe();
}
