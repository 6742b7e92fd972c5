#pragma once

#include <functional>

class CommonDialogs;
class PrintJob;
class TextViews;

/// Print Setup: printer, paper and orientation for the prints of this run.
class PrintSetup {
public:
    /// setTopmost puts the main window into or out of the band of windows
    /// that stay above all others.
    PrintSetup(CommonDialogs &dialogs, TextViews &views, PrintJob &job, std::function<void(bool)> setTopmost);

    /// The Print Setup command.
    void run();

private:
    CommonDialogs &m_dialogs;
    TextViews &m_views;
    PrintJob &m_job;
    std::function<void(bool)> m_setTopmost;
};
