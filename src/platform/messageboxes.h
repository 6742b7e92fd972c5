#pragma once

#include "values/messagebox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

/// The boxes that ask or tell the user something, and the beep.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    /// The window that owns message boxes and dialogs (they open above it)
    /// and takes sent keys.
    void setOwnerWindow(QWidget *window) { m_owner = window; }
    QWidget *ownerWindow() const { return m_owner; }

    /// What runs before anything that can hold up the window: every message
    /// box and dialog, the About box and printing. The notes put the text
    /// typed so far on disk there.
    void setBeforeBlocking(std::function<void()> hook) { m_beforeBlocking = std::move(hook); }
    void beforeBlocking() const
    {
        if (m_beforeBlocking)
            m_beforeBlocking();
    }

    /// Shows text with the buttons and icon of type (MessageBox); returns the
    /// answer.
    virtual int messageBox(const QString &text, int type, const QString &title) = 0;
    /// Returns the entered text, or "" when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    virtual void beep() = 0;

private:
    QPointer<QWidget> m_owner;
    std::function<void()> m_beforeBlocking;
};
