#pragma once

#include "platform/clock.h"
#include "platform/commondialogs.h"
#include "platform/helpengine.h"
#include "platform/keysender.h"
#include "platform/messageboxes.h"
#include "platform/screens.h"
#include "platform/singlecopy.h"
#include "platform/systeminfo.h"

/// Everything the program asks of the desktop, one interface per purpose,
/// as the main window is wired with it. The program hands each part only
/// the interfaces it uses. The real desktop's are QtPlatform's; tests use
/// scripted doubles that answer like a user.
struct Platform {
    MessageBoxes &boxes;
    CommonDialogs &dialogs;
    const Clock &clock;
    const Screens &screens;
    const SystemInfo &system;
    SingleCopy &singleCopy;
    HelpEngine &help;
    KeySender &keys;
};
