#pragma once

#include <QString>

/// The user's own folders, after the XDG base directories. A home that the
/// environment does not name (HOME unset or not a full path, as under some
/// service managers) is the one the user database gives.
namespace UserFolders {

QString home();

/// $XDG_DATA_HOME/scriblet, by default ~/.local/share/scriblet; not created.
QString data();

/// $XDG_STATE_HOME/scriblet, by default ~/.local/state/scriblet; not created.
QString state();

} // namespace UserFolders
