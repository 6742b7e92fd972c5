#pragma once

#include "dialogs/helppage.h"

#include <functional>

/// The help engine: shows the contents of a help file, filled in, in a
/// window of its own.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;

    /// closedByReader runs when the reader closes the window (not on quitHelp).
    virtual void openHelp(const HelpPage &page, std::function<void()> closedByReader) = 0;
    virtual void quitHelp() = 0;
};
