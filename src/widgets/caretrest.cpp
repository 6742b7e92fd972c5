/*
 * Switches caret blinking off and on for the whole application. The single-shot timer ends in
 * rest(), which sets the shared flash time to 0. Input seen by the application-wide event filter
 * ends in wake(), which restores the time read at construction and starts the timer again.
 */
#include "widgets/caretrest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretRest::CaretRest(QObject *parent, int blinkMs)
    : QObject(parent)
    , m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(blinkMs);
    connect(&m_timer, &QTimer::timeout, this, &CaretRest::rest);
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
}

CaretRest::~CaretRest()
{
    if (m_resting)
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

void CaretRest::rest()
{
    m_timer.stop();
    if (m_resting)
        return;
    m_resting = true;
    // A flash time of 0 stops every caret's blink timer and leaves it drawn.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretRest::wake()
{
    // Restarts the full wait even while the caret still blinks, so the time counts from the last
    // input.
    m_timer.start();
    if (!m_resting)
        return;
    m_resting = false;
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

bool CaretRest::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
        if (watched->isWidgetType())
            wake();
        break;
    default: break;
    }
    return false;
}
