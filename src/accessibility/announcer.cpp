#include "accessibility/announcer.h"

#include "widgets/textitemaccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

/// A notification of a window: no widget of its own, only a text that shows.
class Notification : public TextItemAccessible {
public:
    /// The window it tells of, and what: the window may differ from one
    /// notice to the next (a dialog, the main window).
    void set(QWidget *window, const QString &text)
    {
        m_window = window;
        m_text = text;
    }

    bool isValid() const override { return !m_window.isNull(); }
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    QPointer<QWidget> m_window;
    QString m_text;
};

// How long the keyboard stays still before a notice is told.
constexpr int typingPauseMs = 1000;

/// Holds a notice while the user types, and keeps it as the description of
/// the text it is about until that text is edited. (A key alone is no edit:
/// a screen reader's own keys, Where Am I among them, pass through here.)
class PendingNotice : public QObject {
public:
    PendingNotice()
    {
        m_pause.setSingleShot(true);
        m_pause.setInterval(typingPauseMs);
        connect(&m_pause, &QTimer::timeout, this, [this] {
            if (m_where)
                Announcer::announce(m_where->window(), m_text);
        });
        QCoreApplication::instance()->installEventFilter(this);
    }

    void hold(QPlainTextEdit *where, const QString &text)
    {
        forget();
        m_where = where;
        m_text = text;
        where->setAccessibleDescription(text);
        // Typing before the notice is told holds it back; the first edit
        // after it ends it.
        m_edited = connect(where, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_pause.isActive())
                forget();
        });
        m_pause.start();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_pause.isActive())
            m_pause.start();
        return false;
    }

private:
    void forget()
    {
        disconnect(m_edited);
        if (m_where && m_where->accessibleDescription() == m_text)
            m_where->setAccessibleDescription(QString());
        m_where = nullptr;
    }

    QTimer m_pause;
    QPointer<QPlainTextEdit> m_where;
    QMetaObject::Connection m_edited;
    QString m_text;
};

} // namespace

void Announcer::notice(QPlainTextEdit *where, const QString &text)
{
    if (!where)
        return;
    static PendingNotice *pending = new PendingNotice;
    pending->hold(where, text);
}

void Announcer::announce(QWidget *window, const QString &text)
{
    if (!QAccessible::isActive() || !window)
        return;
    // One notification for the program's life; Qt's registry owns it.
    static const QAccessible::Id id = QAccessible::registerAccessibleInterface(new Notification);
    auto *notification = static_cast<Notification *>(QAccessible::accessibleInterface(id));
    if (!notification)
        return;
    notification->set(window, text);
    QAccessibleEvent event(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
