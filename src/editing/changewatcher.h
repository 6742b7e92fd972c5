#pragma once

class Messages;
class QAction;
class QWidget;
class TextView;

/// Watches both views for edits: enables Undo, keeps whether the text changed
/// since it was last written, and warns when it grows past what the data file
/// may hold (LengthWarning).
class ChangeWatcher {
public:
    /// window: changes are edits only while it is shown (the startup fills
    /// are not).
    ChangeWatcher(const Messages &messages, QAction &undoAction, const QWidget &window);

    /// The text of view changed; true when that counts as an edit.
    bool onTextChange(const TextView &view);

    /// The text changed since it was last read or written.
    bool isChanged() const { return m_changed; }
    /// The text counts as changed, so that it is written (a file that was
    /// read in another form than it is written, a failed write).
    void markChanged() { m_changed = true; }
    /// The text was written, or counts as the file's own.
    void markSaved() { m_changed = false; }

private:
    const Messages &m_messages;
    QAction &m_undoAction;
    const QWidget &m_window;
    bool m_changed = false;
};
