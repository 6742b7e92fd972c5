#pragma once

#include <QtGlobal>

/// What the program tells of the system it runs on.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    /// Low byte major, high byte minor version (3.95 = 0x5F03).
    virtual quint32 osVersion() const = 0;
    /// Free resources as a whole percent.
    virtual int freeResourcesPercent() const = 0;
};
