#pragma once

#include "store/diskversion.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Where the window's notes stand against the data file, in one place: the
/// text they grew from (the base: what the data file held when it was last
/// read, written or taken in) and whose it is, the data file as it was then,
/// the data file's bytes the window last looked at, whether the text changed
/// since it was last written, and what this window last wrote. It moves only
/// by the named steps below.
class NotesState {
public:
    /// The base both the window's and the data file's changes grew from;
    /// none before the first read or write.
    const std::optional<QString> &base() const { return m_base; }
    /// The base is this computer's own: loaded over the last run's base that
    /// it equals, written or taken in by this window; not what a first start
    /// found, which cannot be told from one side of a conflict.
    bool baseIsOwn() const { return m_baseIsOwn; }
    /// The base the last run kept, as the start found it.
    const std::optional<QString> &lastRunBase() const { return m_lastRunBase; }
    /// The text this window last wrote to the data file.
    const std::optional<QString> &lastWritten() const { return m_lastWritten; }
    /// text is not the base.
    bool differsFromBase(const QString &text) const { return !m_base || text != *m_base; }
    /// The data file as last read or written (DiskVersion::fingerprint).
    QByteArray diskFingerprint() const { return m_disk.fingerprint(); }
    /// The data file at path holds another version than the one last read
    /// or written.
    bool changedOutside(const QString &path) const { return m_disk.changedOutside(path); }
    /// bytes are what the window last took in or set aside.
    bool alreadyLookedAt(const QByteArray &bytes) const { return m_looked == bytes; }
    /// The text changed since it was last written, or counts as changed.
    bool changed() const { return m_changed; }

    /// The start found the base the last run kept (none on a first start).
    void startedAfter(std::optional<QString> lastRunBase);
    /// A read of the data file at path begins: the file is taken as it is
    /// before the read, so that a change during it shows as another
    /// program's later, never the other way round.
    void loading(const QString &path);
    /// The read found text: it is the base, and counts as changed, so that
    /// the exit writes it back in this program's form.
    void loaded(const QString &text);
    /// The data file could not be read: the window's text never goes there.
    void unreadable();
    /// The user changed the text, or it counts as changed (a failed write).
    void edited();
    /// The text counts as the data file's own: nothing to write.
    void unchanged();
    /// text was written to the data file at path.
    void saved(const QString &text, const QString &path);
    /// The exit kept the text elsewhere than in the data file.
    void keptElsewhere();
    /// The data file's bytes looked at just now.
    void lookedAt(const QByteArray &bytes);
    /// The window took the version found on disk (text, read as bytes) in
    /// place of its own, unchanged, text.
    void tookIn(const QString &text, const QByteArray &bytes);
    /// The window merged the version found on disk into its own changes:
    /// that version is the base now, and the merge is still to be written.
    void mergedIn(const QString &text, const QByteArray &bytes);
    /// The window shows a text restored (the recovery file's, an earlier
    /// version's): changed, to be written.
    void restored();

private:
    /// The window's text grew from text, read from the data file as bytes.
    void grewFrom(const QString &text, const QByteArray &bytes);

    std::optional<QString> m_base;
    bool m_baseIsOwn = false;
    std::optional<QString> m_lastRunBase;
    std::optional<QString> m_lastWritten;
    DiskVersion m_disk;
    std::optional<QByteArray> m_looked;
    bool m_changed = false;
};
