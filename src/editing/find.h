#pragma once

#include <QString>

class Messages;
class MessageBoxes;
class TextViews;

/// Find and Find Next in the active view: the target asked for, searched
/// without regard to case from the end of the selection, with no wrap-around.
class Find {
public:
    Find(TextViews &views, MessageBoxes &boxes, const Messages &messages);

    /// Asks for the target (the last one as default) and selects its next
    /// occurrence; says so when there is none left.
    void find();
    /// Searches again for the last target without asking; does nothing while
    /// no target is set.
    void findNext();

    /// The text searched for; empty when no search is active.
    const QString &target() const { return m_target; }
    /// What the prompt last returned (or the target again for Find Next).
    const QString &entry() const { return m_entry; }
    /// A Find Next is running: the prompt is not shown.
    bool isFindingNext() const { return m_findingNext; }

private:
    TextViews &m_views;
    MessageBoxes &m_boxes;
    const Messages &m_messages;
    QString m_target;
    QString m_entry;
    bool m_findingNext = false;
};
