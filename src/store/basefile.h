#pragma once

#include <QString>

#include <optional>

/// The text the window last loaded, saved or took in, kept in the user's
/// state folder (NotesFolders::basePath) so that a restart or a kill does
/// not lose the base that later changes on either side are merged against.
/// The text in UTF-8, written whole; safe from any thread.
namespace BaseFile {

/// Writes text whole to path, its folder made for the user alone; throws
/// PlatformError.
void write(const QString &path, const QString &text);
/// The text kept at path; none when there is none.
std::optional<QString> read(const QString &path);

} // namespace BaseFile
