#pragma once

#include <QObject>

class QScreen;
class QTimer;

/// Reports when the monitors change: one plugged in or unplugged, the
/// primary one changed, one moved or resized, or its work area changed (a
/// panel added). Reports come a moment after the change, once, however many
/// of the toolkit's notices it made, so that the window manager has moved
/// its windows by then.
class MonitorWatch : public QObject {
    Q_OBJECT
public:
    explicit MonitorWatch(QObject *parent);

signals:
    void changed();

private:
    void watch(QScreen *screen);
    void noticed();

    QTimer *m_settle;
};
