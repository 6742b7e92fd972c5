#pragma once

#include <QString>

#include <optional>

/// Which symbolic links a write may follow. A link the user made (a data
/// file linked into a synced folder, say) keeps working; a link that another
/// user planted in a folder others can write is never followed, as the
/// kernel does for sticky folders: such a link is followed only when its
/// owner owns the folder or is the one running the program.
namespace LinkRule {

/// The path that path finally names, every link on the way followed (a
/// last one may dangle: the file is not written yet); path itself when it
/// is no link. None when a link on the way may not be followed, or the
/// chain does not end.
std::optional<QString> followForWrite(const QString &path);

/// A file in folder owned by owner (a user id) may be taken in as the
/// user's own (a sync engine's conflict copy): it is the running user's, or
/// the folder owner's in a folder no other user can write.
bool mayTakeFileOf(unsigned owner, const QString &folder);

/// Throws PlatformError "Cannot write <path>: ..." when followForWrite()
/// gives none; the path to write otherwise.
QString writablePath(const QString &path);

} // namespace LinkRule
