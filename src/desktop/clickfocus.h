#pragma once

#include <QObject>

class QWidget;

/// A click into the window takes the keyboard with it: where the X keyboard
/// focus is elsewhere at a click (xfwm4 leaves it on a window of its own
/// after another active window closed, while it marks this one active, and
/// then takes no click for a change of focus), the window sets it on itself,
/// as a program that takes the focus itself may in answer to the user.
class ClickFocus : public QObject {
    Q_OBJECT
public:
    ClickFocus(QWidget &window, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};
