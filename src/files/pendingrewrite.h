#pragma once

#include <QByteArray>

#include <optional>

/// The record a file rewritten in place leaves beside it until the rewrite
/// is done: what the file held before (its length and hash, and its bytes)
/// and the whole new content, so that the next start can tell a rewrite cut
/// short (the old bytes, partly overwritten by a beginning of the new ones)
/// from a file that another program has written since.
namespace PendingRewrite {

/// The record for a rewrite of oldBytes into newBytes.
QByteArray record(const QByteArray &oldBytes, const QByteArray &newBytes);

/// The new content a record holds; none when it is no whole record of this
/// form.
std::optional<QByteArray> newContent(const QByteArray &record);

/// True when current is what the rewrite the record describes can have left
/// behind: the old bytes, the old bytes with a beginning of the new ones
/// written over them, or a beginning of the new bytes (or all of them).
bool leftBehindBy(const QByteArray &record, const QByteArray &current);

} // namespace PendingRewrite
