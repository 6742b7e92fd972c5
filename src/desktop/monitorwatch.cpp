#include "desktop/monitorwatch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// How long the toolkit's notices of one change are gathered (an unplug
// brings several), and the window manager given to move its windows.
constexpr int SettleMs = 400;

} // namespace

MonitorWatch::MonitorWatch(QObject *parent)
    : QObject(parent)
    , m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);
    connect(m_settle, &QTimer::timeout, this, &MonitorWatch::changed);
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        noticed();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &MonitorWatch::noticed);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &MonitorWatch::noticed);
}

void MonitorWatch::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &MonitorWatch::noticed);
    connect(screen, &QScreen::availableGeometryChanged, this, &MonitorWatch::noticed);
}

void MonitorWatch::noticed()
{
    if (!m_settle->isActive())
        emit changing();
    m_settle->start();
}
