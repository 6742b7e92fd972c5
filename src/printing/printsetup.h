#pragma once

#include <functional>

class Platform;
class PrintJob;
class TextViews;

/// Print Setup: printer, paper and orientation for the prints of this run.
class PrintSetup {
public:
    /// setTopmost puts the main window into or out of the band of windows
    /// that stay above all others.
    PrintSetup(Platform &platform, TextViews &views, PrintJob &job, std::function<void(bool)> setTopmost);

    /// The Print Setup command.
    void run();

private:
    Platform &m_platform;
    TextViews &m_views;
    PrintJob &m_job;
    std::function<void(bool)> m_setTopmost;
};
