#pragma once

#include <QString>

/// Keys typed on the user's behalf.
class KeySender {
public:
    virtual ~KeySender() = default;

    /// Types keys into the focused control of the boxes' owner window ("+"
    /// Shift, "^" Ctrl, "%" Alt, braced key names). With wait it returns
    /// after they were processed.
    virtual void sendKeys(const QString &keys, bool wait) = 0;
};
