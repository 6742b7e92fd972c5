#pragma once

class Messages;
class NotesState;
class QAction;
class QWidget;
class TextView;

/// Watches both views for edits: enables Undo, tells the notes' state of each
/// edit (whether the text changed since it was last written is kept there,
/// and read here), and warns when it grows past what the data file may hold
/// (LengthWarning).
class ChangeWatcher {
public:
    /// window: changes are edits only while it is shown (the startup fills
    /// are not).
    ChangeWatcher(const Messages &messages, QAction &undoAction, const QWidget &window);
    /// The notes' state the edits change; set by the notes' part before
    /// any edit.
    void setState(NotesState &state) { m_state = &state; }

    /// The text of view changed; true when that counts as an edit.
    bool onTextChange(const TextView &view);

    /// The text changed since it was last read or written.
    bool isChanged() const;
    /// The text counts as changed, so that it is written.
    void markChanged();
    /// The text counts as the file's own.
    void markSaved();

private:
    const Messages &m_messages;
    QAction &m_undoAction;
    const QWidget &m_window;
    NotesState *m_state = nullptr;
};
