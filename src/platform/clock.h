#pragma once

#include <QDateTime>

/// The time of day, as the program stamps it on what it keeps.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
