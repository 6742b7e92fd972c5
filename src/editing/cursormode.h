#pragma once

#include <QString>

#include <functional>

class MessageBoxes;
class TextViews;

/// Insert and overwrite: the mode, its word on the status line and its
/// toggle (the Cursor Mode item and the Insert key, through the key filter).
class CursorMode {
public:
    /// refreshStatus: redraws the status line after a toggle.
    CursorMode(TextViews &views, MessageBoxes &boxes, std::function<void()> refreshStatus);

    bool isInsert() const { return m_insert; }
    /// The mode's word on the status line: "Insert" or "Over ".
    QString word() const;
    /// Insert mode (the state every start begins in).
    void start();
    /// Switches between insert and overwrite with a beep, refreshes the
    /// status line and gives the active view the focus.
    void toggle();

private:
    TextViews &m_views;
    MessageBoxes &m_boxes;
    std::function<void()> m_refreshStatus;
    bool m_insert = true;
};
