#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Replaces a file's content so that a crash or power loss at any moment
/// leaves either the old or the new content: the bytes go to a side file,
/// which is flushed to disk, renamed over the target, and the directory
/// entry is flushed after it. The file keeps its owner, group and mode. A
/// file with other hard links, or whose owner cannot be given to the side
/// file, is rewritten in place instead, once a record beside it holds the
/// whole new content and what the file held (PendingRewrite). Only a regular
/// file is ever replaced, and only when the one writing could open it for
/// writing; a link is followed only as LinkRule allows. Throws PlatformError
/// when any step fails; the old file is then untouched.
namespace AtomicFile {
void write(const QString &path, const QByteArray &content);
/// The side file that write() uses for path, beside it under a name that
/// sync engines do not sync.
QString sideFilePath(const QString &path);
/// Where the whole new content waits while path is rewritten in place.
QString pendingRewritePath(const QString &path);
/// Cleans up after a write that was killed: an in-place rewrite (recorded
/// by this user) is finished from its whole new content, and a side file
/// that never became the file is removed. Only the one copy that writes path
/// may call it. When the file holds neither what the rewrite replaced nor
/// what a rewrite cut short leaves, another program has written it since: it
/// stays as it is, and the rewrite's new content is returned, for the caller
/// to keep before it calls discardPendingRewrite().
std::optional<QByteArray> recoverInterruptedWrite(const QString &path);
void discardPendingRewrite(const QString &path);
/// Creates path, which must not exist (nor be a link), holding content
/// whole with the permissions mode; false when the name (or its side file's)
/// is taken. Throws PlatformError when it cannot be written.
bool createNew(const QString &path, const QByteArray &content, unsigned mode);
} // namespace AtomicFile
