#pragma once

#include <QString>

/// The user's own folders, after the XDG base directories. A home that the
/// environment does not name (HOME unset or not a full path, as under some
/// service managers) is the one the user database gives.
namespace UserFolders {

QString home();

/// $XDG_DATA_HOME/scriblet, by default ~/.local/share/scriblet; not created.
QString data();

/// Where running copies claim their notes: $XDG_STATE_HOME/scriblet/locks,
/// by default ~/.local/state/scriblet/locks; not created.
QString locks();

} // namespace UserFolders
