#pragma once

#include "scriptedplatform.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowparts.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

class TextView;

/// A scratch program directory with a window on the scripted platform:
/// a test scripts and reads each double on its own (boxes, dialogs, clock,
/// screens, system, singleCopy, help, keys).
struct Fixture : ScriptedPlatform {
    QTemporaryDir dir;
    /// The user's data folder (XDG_DATA_HOME) while the fixture lives.
    QTemporaryDir userData;
    QByteArray previousUserData;
    std::unique_ptr<MainWindow> window;
    /// What the window is made of: built here, handed to the window, which
    /// owns it; valid while the window lives.
    MainWindowParts *builtParts = nullptr;
    bool ended = false;

    Fixture();
    ~Fixture();

    QString path(const char *extension) const;
    void writeFile(const char *extension, const QByteArray &bytes) const;
    QByteArray readFile(const char *extension) const;
    bool exists(const char *extension) const;
    /// The folders the window keeps the notes' other files in, inside userData.
    NotesFolders folders() const;
    /// Writes a settings file of key=value lines in section Scriblet.
    void writeSettings(const QStringList &lines) const;
    /// The value of a key in the settings file as stored (null if absent).
    QString storedSetting(const QString &key) const;

    /// Creates the window and runs the startup sequence.
    bool load();
    /// load(), then shows the window and gives the active view the focus.
    MainWindow &start();
    /// start() on notes in the data file, with the default settings.
    MainWindow &startWith(const QByteArray &notes);
    MainWindowParts &parts() const { return *builtParts; }
    TextView &view() const;
    /// Types text into the focused view as keys, with wait.
    void type(const QString &keys);
};
