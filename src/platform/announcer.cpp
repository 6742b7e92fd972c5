/*
 * Passes a text to screen readers through Qt's accessibility tree. The first call made while
 * accessibility is active registers one object without a widget as a child of the window given;
 * later calls put their text in that same object and raise another event for it.
 */
#include "platform/announcer.h"

#include "widgets/textitemaccessible.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace {

/// A notification of a window: no widget of its own, only a text that shows.
class Notification : public TextItemAccessible {
public:
    explicit Notification(QWidget *window)
        : m_window(window)
    {
    }

    void setText(const QString &text) { m_text = text; }

    bool isValid() const override { return !m_window.isNull(); }
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    // Becomes null when the window is destroyed; isValid() then turns false and announce() returns
    // before raising an event.
    QPointer<QWidget> m_window;
    QString m_text;
};

} // namespace

void Announcer::announce(QWidget *window, const QString &text)
{
    if (!QAccessible::isActive() || !window)
        return;
    // One notification for the program's life; Qt's registry owns it.
    static const QAccessible::Id id = QAccessible::registerAccessibleInterface(new Notification(window));
    auto *notification = static_cast<Notification *>(QAccessible::accessibleInterface(id));
    if (!notification || !notification->isValid())
        return;
    // Set before the event goes out: a reader that receives it asks for the name, which text()
    // answers from here.
    notification->setText(text);
    QAccessibleEvent event(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
