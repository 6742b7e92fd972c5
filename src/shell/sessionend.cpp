#include "shell/sessionend.h"

#include "shell/signalwatchdog.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
const QObject *displayContext = nullptr;
std::function<void()> onDisplayLoss;
QtMessageHandler previousHandler = nullptr;
bool signalsInstalled = false;
bool messagesInstalled = false;

// Only async-signal-safe calls here; the event loop does the rest, and the
// watchdog what the event loop cannot.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    SignalWatchdog::signalArrived();
}

// Qt reports a broken X connection with this message and then ends the
// process with exit(), not a signal, from the window's own thread: the
// normal unattended save can run right here, before the process ends, as
// long as it does not touch the display.
void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (onDisplayLoss && message.startsWith(QLatin1String("The X11 connection broke"))
        && QThread::currentThread() == displayContext->thread())
        onDisplayLoss();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

SessionEnd::SessionEnd(QObject &context, Callbacks callbacks)
    : m_context(context)
    , m_callbacks(std::move(callbacks))
{
    watchSignals();
    watchDisplay();
    watchSession();
}

SessionEnd::~SessionEnd()
{
    SignalWatchdog::setLastSave(nullptr);
    if (displayContext != &m_context)
        return;
    onDisplayLoss = nullptr;
    displayContext = nullptr;
}

// The signals only write a byte to a socket pair; its notifier runs the
// close on the event loop.
void SessionEnd::watchSignals()
{
    SignalWatchdog::setLastSave(m_callbacks.saveWhileStuck);
    if (!signalsInstalled
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) == 0) {
        SignalWatchdog::install();
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(sig, &action, nullptr);
        signalsInstalled = true;
    }
    if (signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) { }
        m_callbacks.closeUnattended();
        SignalWatchdog::signalTaken();
    });
}

void SessionEnd::watchDisplay()
{
    displayContext = &m_context;
    onDisplayLoss = m_callbacks.saveBeforeDisplayLoss;
    if (!messagesInstalled)
        previousHandler = qInstallMessageHandler(onMessage);
    messagesInstalled = true;
}

void SessionEnd::watchSession()
{
    connect(qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &) { m_callbacks.closeUnattended(); });
}
