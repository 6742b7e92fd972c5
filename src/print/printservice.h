#pragma once

#include <QString>
#include <QStringList>

/// The CUPS print service, asked over a connection of our own with a time
/// limit, so that a question to a service that accepts but never answers
/// ends by itself. Called on the print system's thread (PrintWorker).
namespace PrintService {

/// Why there is no printer to use, and why a print gave up waiting.
inline const QString NotRunning
    = QStringLiteral("No printer is installed, or the print service is not running");
inline const QString NotAnswering = QStringLiteral("The print service does not answer");

struct Destinations {
    QStringList queues; ///< the installed queues
    QString userDefault; ///< the user's default (PRINTER, LPDEST, lpoptions, the server's), or ""
};

/// The installed queues and the user's default. Throws PlatformError when
/// the service cannot be reached or does not answer in time.
Destinations destinations();

/// The queue a print goes to: the user's default, else the only queue.
/// Throws PlatformError when there is none to choose, saying why.
QString defaultQueue(const Destinations &destinations);

/// Makes queue this user's default destination in ~/.cups/lpoptions, as
/// `lpoptions -d` does, keeping the file's other lines. Throws PlatformError
/// when the file cannot be written.
void setUserDefault(const QString &queue);

/// The lpoptions text with queue as the one Default line.
QByteArray withDefault(const QByteArray &lpoptions, const QString &queue);

/// Hands a PDF document to queue as one job, on paper media (a paper
/// keyword such as "A4"; "" for the queue's own). Any success status counts
/// as taken, one that says an attribute was changed or ignored among them.
/// Throws PlatformError with the print system's reason when the job is not
/// taken, or when the service cannot be reached or does not answer in time.
void submit(const QString &queue, const QByteArray &pdf, const QString &media);

} // namespace PrintService
