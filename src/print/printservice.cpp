#include "print/printservice.h"

#include "files/atomicfile.h"
#include "print/cupslibrary.h"
#include "print/printworker.h"
#include "values/platformerror.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <memory>

namespace PrintService {

namespace {

constexpr int ConnectTimeoutMs = 1500;
constexpr double PollSeconds = 0.1;
constexpr qsizetype SendChunk = 65536;
// Within the print thread's own limit, so that the question ends by itself
// and the thread is not given up.
constexpr int AnswerTimeoutMs = PrintWorker::TimeLimitMs - 2000;

struct Wait {
    QDeadlineTimer deadline{AnswerTimeoutMs};
    bool gaveUp = false;
};

// Called by the print system each time it has waited PollSeconds for an
// answer. Returns 0 to give up.
int keepWaiting(http_t *, void *data)
{
    auto *wait = static_cast<Wait *>(data);
    wait->gaveUp = wait->deadline.hasExpired();
    return wait->gaveUp ? 0 : 1;
}

struct HttpClose {
    void operator()(http_t *http) const { CupsLibrary::get().httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// The print system asks for a password through a callback of its thread;
// the one Qt's print support sets opens a dialog, which may only open on the
// window's thread. Here a server that wants a password is refused one, and
// its answer says why.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

Connection connectToService(Wait &wait)
{
    const CupsLibrary &cups = CupsLibrary::get();
    cups.cupsSetPasswordCB2(noPassword, nullptr);
    Connection http(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
        cups.cupsEncryption(), 1, ConnectTimeoutMs, nullptr));
    if (!http)
        throw PlatformError(NotRunning);
    cups.httpSetTimeout(http.get(), PollSeconds, keepWaiting, &wait);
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
    const CupsLibrary &cups = CupsLibrary::get();
    Wait wait;
    const Connection http = connectToService(wait);
    cups_dest_t *dests = nullptr;
    const int count = cups.cupsGetDests2(http.get(), &dests);
    if (wait.gaveUp) {
        cups.cupsFreeDests(count, dests);
        throw PlatformError(NotAnswering);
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
    cups.cupsFreeDests(count, dests);
    return result;
}

QString defaultQueue(const Destinations &destinations)
{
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
        const QByteArray rest = line.mid(line.indexOf(words.first()) + words.first().size());
        // The first line of the queue becomes the one Default; every other
        // line is a Dest, so that no second Default is left behind.
        const bool chosen = !found && words.size() > 1 && words[1] == name;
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
        if (!file.open(QIODevice::ReadOnly))
            throw PlatformError(file.errorString());
        old = file.readAll();
        file.close();
    }
    AtomicFile::write(path, withDefault(old, queue));
}

void submit(const QString &queue, const QByteArray &pdf, const QString &media)
{
    const CupsLibrary &cups = CupsLibrary::get();
    Wait wait;
    const Connection http = connectToService(wait);
    const QByteArray name = queue.toLocal8Bit();
    const auto reason = [&] {
        return wait.gaveUp ? NotAnswering : withoutFinalStop(QString::fromUtf8(cups.cupsLastErrorString()));
    };
    cups_option_t *options = nullptr;
    int optionCount = 0;
    if (!media.isEmpty())
        optionCount = cups.cupsAddOption("media", media.toUtf8().constData(), optionCount, &options);
    const int job = cups.cupsCreateJob(http.get(), name.constData(), "Scriblet", optionCount, options);
    cups.cupsFreeOptions(optionCount, options);
    if (job == 0)
        throw PlatformError(reason());
    bool sent = cups.cupsStartDocument(http.get(), name.constData(), job, "Scriblet", CUPS_FORMAT_PDF, 1)
        == HTTP_STATUS_CONTINUE;
    for (qsizetype at = 0; sent && at < pdf.size(); at += SendChunk)
        sent = cups.cupsWriteRequestData(
                   http.get(), pdf.constData() + at, size_t(qMin(SendChunk, pdf.size() - at)))
            == HTTP_STATUS_CONTINUE;
    // The document's end answers for the whole job: any success status, one
    // that says an attribute was changed among them, is a job taken.
    if (sent && cups.cupsFinishDocument(http.get(), name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    const QString why = reason();
    cups.cupsCancelJob2(http.get(), name.constData(), job, 0);
    throw PlatformError(why);
}

} // namespace PrintService
