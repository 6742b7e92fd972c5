/*
 * Watches every event of the application for a mouse press on the window's native handle and, when
 * the X keyboard focus is elsewhere, asks for it with the click's own timestamp.
 */
#include "desktop/clickfocus.h"

#include "desktop/x11window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

ClickFocus::ClickFocus(QWidget &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ClickFocus::eventFilter(QObject *watched, QEvent *event)
{
    // The click as the window gets it, once, before its widgets do.
    if (event->type() != QEvent::MouseButtonPress || watched != m_window.windowHandle())
        return false;
    // No answer (an empty optional, as off X11) is not equal to false, so nothing is requested
    // then.
    if (X11Window::hasInputFocus(m_window) == false)
        X11Window::giveFocus(m_window, quint32(static_cast<QMouseEvent *>(event)->timestamp()));
    return false;
}
