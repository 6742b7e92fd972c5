#pragma once

#include "widgets/textitemaccessible.h"

#include <QAccessible>

#include <vector>

/// One of the text items a widget's accessible interface has as children,
/// numbered among them; it lives in the parent's window.
class ChildItemAccessible : public TextItemAccessible {
public:
    ChildItemAccessible(QAccessibleInterface *parent, int index)
        : m_parent(parent)
        , m_index(index)
    {
    }

    bool isValid() const override { return true; }
    QWindow *window() const override { return m_parent->window(); }
    QAccessibleInterface *parent() const override { return m_parent; }
    int index() const { return m_index; }

private:
    QAccessibleInterface *m_parent;
    int m_index;
};

/// The children an accessible interface makes as a screen reader asks for
/// them, registered with Qt and deleted with it.
class ChildItems {
public:
    ChildItems() = default;
    ChildItems(const ChildItems &) = delete;
    ChildItems &operator=(const ChildItems &) = delete;
    ~ChildItems()
    {
        for (QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    /// The child at index, made (with those before it) by make(index).
    template <class Make> QAccessibleInterface *at(int index, Make make)
    {
        while (int(m_ids.size()) <= index)
            m_ids.push_back(QAccessible::registerAccessibleInterface(make(int(m_ids.size()))));
        return QAccessible::accessibleInterface(m_ids[index]);
    }

    /// Where child is among them, or -1.
    int indexOf(const QAccessibleInterface *child) const
    {
        for (int i = 0; i < int(m_ids.size()); ++i)
            if (QAccessible::accessibleInterface(m_ids[i]) == child)
                return i;
        return -1;
    }

private:
    std::vector<QAccessible::Id> m_ids;
};
