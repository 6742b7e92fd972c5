#pragma once

#include <QStringList>

class StatusPanel;

/// The status panel as a screen reader sees it: the window's status bar,
/// each field a child of its own.
namespace StatusPanelAccessible {
/// Makes Qt build the status bar's interface for every StatusPanel.
void install();
/// Tells a screen reader of each field of panel that differs from before.
void announceChanges(StatusPanel &panel, const QStringList &before);
} // namespace StatusPanelAccessible
