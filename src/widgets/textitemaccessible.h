#pragma once

#include <QAccessibleInterface>

/// A piece of text a screen reader reads that has no widget of its own: no
/// children, no focus, nothing to set. A subclass names its text, role,
/// parent, window and place.
class TextItemAccessible : public QAccessibleInterface {
public:
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override { }
    QAccessible::State state() const override { return {}; }
};
