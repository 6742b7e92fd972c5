/*
 * Asks CUPS for its print queues, picks the one to print on, and stores the user's choice in
 * ~/.cups/lpoptions. The wait for an answer is cut into short polls, so the window keeps painting
 * and a silent server is given up on. The list from destinations() feeds defaultQueue(), while
 * setUserDefault() leaves the text edit to withDefault().
 */
#include "platform/printservice.h"

#include "platform/atomicfile.h"
#include "platform/platformerror.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cups/cups.h>

#include <memory>

namespace PrintService {

namespace {

constexpr int ConnectTimeoutMs = 1500;
constexpr double PollSeconds = 0.1;
constexpr int AnswerTimeoutMs = 10000;

const QString NotRunning = QStringLiteral("No printer is installed, or the print service is not running");

// The time limit counts from construction, so connecting uses part of it: after 1500 ms of
// connecting, 8500 ms remain for the answer.
struct Wait {
    QDeadlineTimer deadline{AnswerTimeoutMs};
    bool gaveUp = false;
};

// Called by the print system each time it has waited PollSeconds for an
// answer. The window's own events (paint, timers, the signal that ends the
// program) run meanwhile; typing waits for the answer. Returns 0 to give up.
int keepWaiting(http_t *, void *data)
{
    auto *wait = static_cast<Wait *>(data);
    QEventLoop loop;
    // The zero timer ends the loop with 1 once pending events have run. Another result means
    // something else ended the loop, such as the application quitting, so the wait ends too.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    const bool ending = loop.exec(QEventLoop::ExcludeUserInputEvents) != 1;
    wait->gaveUp = ending || wait->deadline.hasExpired();
    return wait->gaveUp ? 0 : 1;
}

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

Connection connectToService(Wait &wait)
{
    Connection http(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectTimeoutMs, nullptr));
    if (!http)
        throw PlatformError(NotRunning);
    httpSetTimeout(http.get(), PollSeconds, keepWaiting, &wait);
    return http;
}

QString withoutFinalStop(QString text)
{
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

Destinations destinations()
{
    // Declared before the connection, which keeps a pointer to it and so must be destroyed first.
    Wait wait;
    const Connection http = connectToService(wait);
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    // The count alone does not tell a wait that was given up from a system without printers.
    if (wait.gaveUp) {
        cupsFreeDests(count, dests);
        throw PlatformError(QStringLiteral("The print service does not answer"));
    }
    Destinations result;
    for (int i = 0; i < count; ++i) {
        // Instances (name/instance) are settings of a queue, not queues.
        if (dests[i].instance)
            continue;
        const QString name = QString::fromLocal8Bit(dests[i].name);
        result.queues << name;
        if (dests[i].is_default)
            result.userDefault = name;
    }
    cupsFreeDests(count, dests);
    return result;
}

QString defaultQueue(const Destinations &destinations)
{
    // A stored default counts only while its queue is listed: with queues a and b and default c,
    // the last error is thrown.
    if (!destinations.userDefault.isEmpty() && destinations.queues.contains(destinations.userDefault))
        return destinations.userDefault;
    if (destinations.queues.size() == 1)
        return destinations.queues.first();
    if (destinations.queues.isEmpty())
        throw PlatformError(NotRunning);
    throw PlatformError(QStringLiteral("Several printers are installed and none is the default: choose one "
                                       "in Print Setup on the File menu"));
}

QByteArray withDefault(const QByteArray &lpoptions, const QString &queue)
{
    const QByteArray name = queue.toLocal8Bit();
    QList<QByteArray> lines = lpoptions.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    bool found = false;
    for (QByteArray &line : lines) {
        const QList<QByteArray> words = line.simplified().split(' ');
        const QByteArray keyword = words.first().toLower();
        if (keyword != "dest" && keyword != "default")
            continue;
        // Everything after the keyword stays as written. For queue b, "Default a x=1" becomes
        // "Dest a x=1" and "Dest b y=2" becomes "Default b y=2". An instance such as b/draft does
        // not equal b, so it becomes Dest.
        const QByteArray rest = line.mid(line.indexOf(words.first()) + words.first().size());
        const bool chosen = words.size() > 1 && words[1] == name;
        line = (chosen ? QByteArray("Default") : QByteArray("Dest")) + rest;
        found = found || chosen;
    }
    if (!found)
        lines << "Default " + name;
    return lines.join('\n') + '\n';
}

void setUserDefault(const QString &queue)
{
    const QString home = QDir::homePath();
    const QString dir = home + QStringLiteral("/.cups");
    if (!QDir().mkpath(dir))
        throw PlatformError(QStringLiteral("Cannot create %1").arg(dir));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = dir + QStringLiteral("/lpoptions");
    QFile file(path);
    QByteArray old;
    if (file.exists()) {
        // An unreadable file stops the change, since writing on would lose the options saved in
        // it.
        if (!file.open(QIODevice::ReadOnly))
            throw PlatformError(file.errorString());
        old = file.readAll();
        file.close();
    }
    AtomicFile::write(path, withDefault(old, queue));
}

QString lastJobError()
{
    // CUPS keeps this status per thread and later calls overwrite it, so ask on the thread that
    // made the call, right after it.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    return withoutFinalStop(QString::fromUtf8(cupsLastErrorString()));
}

} // namespace PrintService
