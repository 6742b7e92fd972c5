#pragma once

#include <QString>

#include <optional>

class Messages;
class Clock;
class KeySender;
class QAction;
class TextViews;

/// The Edit menu items whose enabled state the commands keep.
struct EditActions {
    QAction &clearClipboard;
    QAction &cut;
    QAction &copy;
    QAction &paste;
    QAction &del;
};

/// The Edit menu's commands on the active view (and Clear on the File
/// menu), and the enabling pass run whenever the menu opens.
class EditCommands {
public:
    EditCommands(TextViews &views, KeySender &keys, const Clock &clock, const Messages &messages,
        const EditActions &actions);

    /// Enables what the selection and the clipboard allow; never disables.
    void updateMenu();

    void undo();
    void clearClipboard();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    /// Selects the whole text, or, when the last Select All selected it,
    /// nothing.
    void selectAll();
    /// Types today's date (DateStamp) through the key filter.
    void date();
    /// A paste was too long to take: says so.
    void pasteRefused();
    /// Empties the active view after asking; the text removed, nullopt when
    /// the answer was No.
    std::optional<QString> clear();

    /// The last Select All selected the whole text (the next one unselects).
    bool isAllSelected() const { return m_allSelected; }

private:
    void disableSelectionItems();

    TextViews &m_views;
    KeySender &m_keys;
    const Clock &m_clock;
    const Messages &m_messages;
    EditActions m_actions;
    bool m_allSelected = false;
};
