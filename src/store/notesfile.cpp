#include "store/notesfile.h"

#include "files/atomicfile.h"
#include "files/linkrule.h"
#include "files/noteskey.h"
#include "files/pathtext.h"
#include "files/privatefile.h"
#include "files/regularfile.h"
#include "platform/clock.h"
#include "store/kepttext.h"
#include "store/linemerge.h"
#include "store/programfile.h"
#include "values/linebreak.h"
#include "values/platformerror.h"

#include <QFileInfo>

namespace {

// The largest file another program put in the data file's place that is
// kept as a copy: far above what loads, far below what could exhaust memory.
constexpr qint64 OutsideVersionMaxBytes = qint64(64) << 20;

const QString Unsaved = QStringLiteral("unsaved");

} // namespace

NotesFile::NotesFile(const Clock &clock)
    : m_clock(clock)
{
}

void NotesFile::setLocation(const QString &directory, const QString &name, const NotesFolders &folders)
{
    m_dataPath = programFilePath(directory, name, ".dat");
    m_backupPath = programFilePath(directory, name, ".bak");
    m_key = NotesKey::of(m_dataPath);
    m_folders = folders;
    m_versions.setFolder(folders.versionsFolder(m_key));
}

NotesFile::Load NotesFile::load()
{
    // Taken before the read: a change during it shows as another program's
    // change later, never the other way round.
    m_state.loading(m_dataPath);
    recordMode();
    // A folder, device or FIFO in the data file's place goes on to be refused
    // below: said at start and never written over, as for a file that cannot
    // be read.
    if (!DataFile::fileExists(m_dataPath) && !RegularFile::isOtherThanFile(m_dataPath))
        return Load::None;
    Load found = Load::Loaded;
    try {
        std::optional<TextEncoding::Content> content = DataFile::read(m_dataPath);
        if (!content) {
            // Only text this program wrote itself opens over the limit: any
            // other file that long is left untouched.
            if (!isOwnWrite())
                return Load::TooLong;
            found = Load::TooLongOwn;
            content = TextEncoding::decode(RegularFile::read(m_dataPath, OutsideVersionMaxBytes));
        }
        m_content = std::move(*content);
    } catch (const PlatformError &) {
        m_unreadable = true;
        throw;
    }
    m_state.loaded(m_content.text);
    return found;
}

void NotesFile::markUnreadable()
{
    m_unreadable = true;
    m_state.unreadable();
}

LineSizer NotesFile::lineSizer() const
{
    // The size limit counts the text as this file's encoding stores it.
    return TextEncoding::lineSizer(m_content.encoding);
}

bool NotesFile::changedOutside() const
{
    return m_state.changedOutside(m_dataPath);
}

void NotesFile::checkWritable() const
{
    if (m_unreadable)
        throw PlatformError(
            QStringLiteral("Cannot write %1: it could not be read at start, so it is left as it is")
                .arg(PathText::shown(m_dataPath)));
}

Attempt NotesFile::write(const QString &text, KeptBecause why)
{
    checkWritable();
    const QByteArray bytes = TextEncoding::encode(text, m_content);
    Attempt kept = Attempt::done();
    // A file that holds these bytes already is left untouched: a rewrite of
    // the same bytes would still be a change to a sync engine, which sends
    // it on, and one that meets a change from another computer makes a
    // conflict copy of it.
    if (!holds(bytes)) {
        kept = keepReplacedVersion(bytes, why);
        AtomicFile::write(m_dataPath, bytes);
    }
    m_state.saved(text, m_dataPath);
    recordMode();
    recordOwnWrite(bytes.size());
    return kept;
}

void NotesFile::recordOwnWrite(qint64 size) const
{
    const QString record = m_folders.ownWritePath(m_key);
    if (size <= DataFile::MaxBytes) {
        PrivateFile::remove(record);
        return;
    }
    ignoreErrors([&] {
        PrivateFile::makeFolder(m_folders.state);
        PrivateFile::write(record, m_state.diskFingerprint());
    });
}

bool NotesFile::isOwnWrite() const
{
    const std::optional<QByteArray> recorded = PrivateFile::read(m_folders.ownWritePath(m_key), 1024);
    return recorded && *recorded == m_state.diskFingerprint();
}

bool NotesFile::holds(const QByteArray &bytes) const
{
    if (!DataFile::fileExists(m_dataPath))
        return false;
    try {
        return RegularFile::read(m_dataPath, bytes.size()) == bytes;
    } catch (const PlatformError &) {
        return false; // larger, or unreadable: written as always
    }
}

std::optional<NotesFile::OnDisk> NotesFile::readAt(const QString &path)
{
    if (!DataFile::fileExists(path))
        return std::nullopt;
    try {
        OnDisk found;
        found.bytes = RegularFile::read(path, DataFile::MaxBytes);
        found.content = TextEncoding::decode(found.bytes);
        return found;
    } catch (const PlatformError &) {
        return std::nullopt;
    }
}

void NotesFile::takeIn(const OnDisk &found)
{
    m_content = found.content;
    m_state.tookIn(found.content.text, found.bytes);
}

void NotesFile::mergeIn(const OnDisk &found)
{
    m_content = found.content;
    m_state.mergedIn(found.content.text, found.bytes);
}

NotesFile::OnDisk NotesFile::writeOver(const QString &text, const OnDisk &found)
{
    checkWritable();
    OnDisk written;
    written.bytes = TextEncoding::encode(text, found.content);
    // The replaced version is in the merge written over it: a version that
    // cannot be kept costs nothing.
    static_cast<void>(keepReplacedVersion(written.bytes, KeptBecause::Outside));
    AtomicFile::write(m_dataPath, written.bytes);
    written.content = TextEncoding::decode(written.bytes);
    return written;
}

std::optional<QString> NotesFile::versionText(const Version &version) const
{
    const std::optional<QByteArray> bytes = m_versions.read(version, OutsideVersionMaxBytes);
    if (!bytes)
        return std::nullopt;
    return TextEncoding::decode(*bytes).text;
}

std::optional<ComparedLines> NotesFile::compareWithVersion(const QString &text, const Version &version) const
{
    const std::optional<QString> earlier = versionText(version);
    if (!earlier)
        return std::nullopt;
    return LineMerge::compare(text, *earlier);
}

LineMerge::Result NotesFile::mergeFound(const QString &theirs, const QString &ours) const
{
    const std::optional<QString> &base = m_state.base();
    return base ? LineMerge::merge(*base, theirs, ours) : LineMerge::mergeWithoutBase(theirs, ours);
}

std::optional<LineMerge::Result> NotesFile::mergeSince(
    const std::optional<QString> &typedOver, const QString &ours) const
{
    const std::optional<QString> &now = m_state.base();
    if (!now || typedOver == now)
        return std::nullopt;
    return typedOver ? LineMerge::merge(*typedOver, *now, ours) : LineMerge::mergeWithoutBase(*now, ours);
}

QString NotesFile::versionStart(const Version &version) const
{
    constexpr qint64 StartBytes = 512;
    std::optional<QByteArray> bytes = PrivateFile::readStart(m_versions.pathOf(version), StartBytes);
    if (!bytes)
        return QString();
    // Whole lines only: a character cut in two could make it read as
    // another encoding.
    if (bytes->size() == StartBytes && bytes->lastIndexOf('\n') > 0)
        bytes->truncate(bytes->lastIndexOf('\n'));
    return TextEncoding::decode(*bytes).text;
}

Attempt NotesFile::pruneVersions() const
{
    return attempt([&] { m_versions.prune(m_clock.now()); });
}

Attempt NotesFile::keepReplacedVersion(const QByteArray &replacement, KeptBecause why) const
{
    if (!DataFile::fileExists(m_dataPath))
        return Attempt::done();
    return attempt([&] {
        const QByteArray old = RegularFile::read(m_dataPath, OutsideVersionMaxBytes);
        if (old != replacement)
            m_versions.keep(old, m_clock.now(), why);
    });
}

Attempt NotesFile::keepDataFileVersion(KeptBecause why) const
{
    return attempt(
        [&] { m_versions.keep(RegularFile::read(m_dataPath, OutsideVersionMaxBytes), m_clock.now(), why); });
}

Attempt NotesFile::keepVersion(const QString &text, KeptBecause why) const
{
    return attempt([&] { m_versions.keep(TextEncoding::encode(text, m_content), m_clock.now(), why); });
}

void NotesFile::recordMode()
{
    // A copy of the notes is as private as the data file was when this
    // program last read or wrote it; without one, private.
    const std::optional<QString> file = LinkRule::followForWrite(m_dataPath);
    if (const std::optional<unsigned> mode = file ? RegularFile::mode(*file) : std::nullopt)
        m_notesMode = *mode;
}

bool NotesFile::saveUnattended(const QString &text)
{
    const FileWriteLock lock = lockForWrite();
    if (m_unreadable)
        return keepElsewhere(text, KeepFirst::Beside, QStringLiteral("it could not be read at start"));
    if (changedOutside()) {
        // An unchanged text is older than the other program's version.
        if (!m_state.differsFromBase(text))
            return false;
        return keepElsewhere(text, KeepFirst::Beside,
            QStringLiteral(
                "another computer or program had changed it; that version stays in the data file"));
    }
    try {
        write(text, KeptBecause::Exit);
        return true;
    } catch (const PlatformError &e) {
        return keepElsewhere(text, KeepFirst::InBackup, e.description());
    }
}

QString NotesFile::keepFirst(const QByteArray &bytes, KeepFirst first) const
{
    if (first == KeepFirst::InBackup) {
        AtomicFile::write(m_backupPath, bytes);
        return m_backupPath;
    }
    return KeptText::keepBeside(m_dataPath, Unsaved, m_clock.now(), bytes, m_notesMode);
}

bool NotesFile::keepElsewhere(const QString &text, KeepFirst first, const QString &why)
{
    const QByteArray bytes = TextEncoding::encode(text, m_content);
    QString place;
    try {
        place = keepFirst(bytes, first);
    } catch (const PlatformError &) {
        try {
            place = KeptText::keepInUserFolder(
                m_folders.data, m_dataPath, Unsaved, m_clock.now(), bytes, m_notesMode);
        } catch (const PlatformError &) {
            return false;
        }
    }
    KeptText::addNotice(m_folders.noticesPath(m_key),
        QStringLiteral("When Scriblet last ended, its text could not go to the data file %1 (%2).")
                .arg(PathText::shown(m_dataPath), why)
            + LineBreak + QStringLiteral("The text was kept in %1.").arg(PathText::shown(place)));
    m_state.keptElsewhere();
    return true;
}

QStringList NotesFile::recoverInterruptedWrites() const
{
    QStringList messages;
    for (const QString &path : {m_dataPath, m_backupPath}) {
        const std::optional<QByteArray> unfinished = AtomicFile::recoverInterruptedWrite(path);
        if (!unfinished)
            continue;
        // Another program wrote the file after a write of ours was cut
        // short: both versions stay, the file and the text we were writing.
        try {
            const QString kept = KeptText::keepBeside(path, Unsaved, m_clock.now(), *unfinished, m_notesMode);
            AtomicFile::discardPendingRewrite(path);
            messages << (QStringLiteral("Scriblet could not finish writing %1 when it last ran, and another "
                                        "program has changed the file since.")
                + LineBreak
                + QStringLiteral("The file stays as that program left it; the text Scriblet was writing was "
                                 "kept in %2."))
                            .arg(PathText::shown(path), PathText::shown(kept));
        } catch (const PlatformError &) {
            // Left in place: the next start tries again, nothing is lost.
        }
    }
    return messages;
}

std::function<void()> NotesFile::backupWrite(const QString &text) const
{
    return [path = m_backupPath, text, content = m_content] { DataFile::write(path, text, content); };
}

QStringList NotesFile::takeNotices() const
{
    return KeptText::takeNotices(m_folders.noticesPath(m_key));
}
