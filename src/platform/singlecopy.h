#pragma once

#include <QString>

#include <functional>

/// One running copy per set of notes: the claim, and the request a later
/// start sends to the copy that holds it.
class SingleCopy {
public:
    virtual ~SingleCopy() = default;

    /// True when another copy already runs on the notes in dataFilePath. A
    /// copy that is not told so holds the claim until it ends, however it ends.
    virtual bool anotherInstanceRunning(const QString &dataFilePath) = 0;
    /// After anotherInstanceRunning said true and the user was told: asks
    /// the copy that runs on those notes to bring its window back (restored,
    /// above, active), as the user's answer. Nothing of that copy's text or
    /// files changes.
    virtual void bringBackRunningCopy() = 0;
    /// In the copy that holds the notes: what a later start's request runs
    /// (comeBack restores the window); the platform then makes the window
    /// the active one with the later start's user time.
    virtual void whenAskedToComeBack(std::function<void()> comeBack) = 0;
};
