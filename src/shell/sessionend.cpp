#include "shell/sessionend.h"

#include "shell/mainwindow.h"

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
MainWindow *displayWindow = nullptr;
QtMessageHandler previousHandler = nullptr;

// Only an async-signal-safe write here; the event loop does the rest.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Qt reports a broken X connection with this message and then ends the
// process with exit(), not a signal, from the window's own thread: the
// normal unattended save can run right here, before the process ends, as
// long as it does not touch the display.
void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (displayWindow && message.startsWith(QLatin1String("The X11 connection broke"))
        && QThread::currentThread() == displayWindow->thread())
        displayWindow->saveBeforeDisplayLoss();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void installSessionEndHandlers(MainWindow &window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char buffer[16];
            while (::read(signalPipe[0], buffer, sizeof buffer) > 0) { }
            window.closeUnattended();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(sig, &action, nullptr);
    }
    displayWindow = &window;
    previousHandler = qInstallMessageHandler(onMessage);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager &) { window.closeUnattended(); });
}
