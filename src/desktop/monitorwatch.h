#pragma once

#include <QObject>

class QScreen;
class QTimer;

/// Reports when the monitors change: one plugged in or unplugged, the
/// primary one changed, one moved or resized, or its work area changed (a
/// panel added). changing() comes with the first of the toolkit's notices of
/// a change, changed() a moment after the last, once, so that the window
/// manager has moved and fitted its windows by then.
class MonitorWatch : public QObject {
    Q_OBJECT
public:
    explicit MonitorWatch(QObject *parent);

signals:
    void changing();
    void changed();

private:
    void watch(QScreen *screen);
    void noticed();

    QTimer *m_settle;
};
