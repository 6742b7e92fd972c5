#pragma once

#include "platform/platform.h"
#include "scriptedboxes.h"
#include "scripteddialogs.h"
#include "scriptedscreens.h"

#include <QList>
#include <QStringList>

#include <functional>

/// A fixed time of day, which a test may move.
class ScriptedClock : public Clock {
public:
    QDateTime time{QDate(2026, 12, 22), QTime(15, 4)};
    QDateTime now() const override { return time; }
};

class ScriptedSystem : public SystemInfo {
public:
    quint32 version = 0x5F03;
    int freeResources = 73;
    quint32 osVersion() const override { return version; }
    int freeResourcesPercent() const override { return freeResources; }
};

/// The single-copy claim as a test sets it; records the requests to bring
/// the running copy back.
class ScriptedSingleCopy : public SingleCopy {
public:
    /// boxes: whose messages a request comes after.
    explicit ScriptedSingleCopy(const ScriptedBoxes &boxes)
        : m_boxes(boxes)
    {
    }

    bool anotherInstance = false;
    /// For each request to bring the running copy back, how many messages
    /// had been shown before it.
    QList<qsizetype> bringBackAfterMessages;
    /// What a later start's request runs (the test plays the later start).
    std::function<void()> askedToComeBack;

    bool anotherInstanceRunning(const QString &) override { return anotherInstance; }
    void bringBackRunningCopy() override { bringBackAfterMessages.append(m_boxes.messages.size()); }
    void whenAskedToComeBack(std::function<void()> comeBack) override
    {
        askedToComeBack = std::move(comeBack);
    }

private:
    const ScriptedBoxes &m_boxes;
};

/// The help engine without a window: records what it was asked to show.
class ScriptedHelp : public HelpEngine {
public:
    QStringList shown; ///< the file of each page opened
    HelpPage page; ///< the last one opened
    int quits = 0;
    bool open = false;
    /// What runs when the reader closes the help (the test plays the reader).
    std::function<void()> closedByReader;

    void openHelp(const HelpPage &page, std::function<void()> closedByReader) override;
    void quitHelp() override;
};

/// Sends keys into the real widgets of the boxes' owner window, and
/// records them.
class ScriptedKeys : public KeySender {
public:
    explicit ScriptedKeys(const MessageBoxes &boxes)
        : m_boxes(boxes)
    {
    }

    QStringList sentKeys;

    void sendKeys(const QString &keys, bool wait) override;

private:
    const MessageBoxes &m_boxes;
};

/// One scripted double per interface, for a window that needs them all.
/// A test scripts and reads each on its own.
struct ScriptedPlatform {
    ScriptedBoxes boxes;
    ScriptedDialogs dialogs{boxes};
    ScriptedClock clock;
    ScriptedScreens screens;
    ScriptedSystem system;
    ScriptedSingleCopy singleCopy{boxes};
    ScriptedHelp help;
    ScriptedKeys keys{boxes};

    Platform platform() { return Platform{boxes, dialogs, clock, screens, system, singleCopy, help, keys}; }
};
