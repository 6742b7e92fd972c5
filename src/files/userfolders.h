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

/// $XDG_RUNTIME_DIR/scriblet, private to the user and emptied when the
/// session ends; empty when the variable names no full path. Not created.
QString runtime();

/// The folder where the program keeps its state (the recovery file, the
/// single-copy claim, the notices): state() when a private file can be
/// written there, else runtime() when one can be written there.
struct StateFolder {
    QString path;
    /// Why state() cannot be used ("Cannot write ...: ..."); empty when it can.
    QString problem;
    /// path is runtime(), which works; false when neither works (path is
    /// then state()).
    bool fallback = false;
    /// state() when path is the fallback and state() is a folder of the
    /// user's own (a full file system): what an earlier run left there can
    /// still be read. Empty otherwise.
    QString earlier;
};

/// The state folder for this run, chosen (and its folders made) on the
/// first call; every later call gives the same.
const StateFolder &workingState();

} // namespace UserFolders
