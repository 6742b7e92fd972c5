#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>

/// The private print queue the print tests run against (started by
/// scripts/print-queue.sh run), and the jobs it received, read back with
/// pdftotext.
namespace PrintQueue {

struct Word {
    QString text;
    QRectF box; ///< in points, origin top left
};

struct Page {
    QSizeF size; ///< in points
    QList<Word> words;
    QStringList lines; ///< the page's text lines, blank lines left out
};

/// The directory the queue writes its jobs to ("" when no queue runs).
QString outputDirectory();
/// The job files received so far.
QStringList jobs();
/// Waits for a job file not in before; "" when none arrives in time.
QString waitForJob(const QStringList &before, int timeoutMs = 15000);
/// The pages of a printed job.
QList<Page> pages(const QString &pdf);
/// The queue's completed and pending jobs as lpstat lists them.
QString completedJobs();
QString pendingJobs();
/// The queue the tests print on, and a second one beside it.
inline const QString Queue = QStringLiteral("scriblet-test");
inline const QString OtherQueue = QStringLiteral("scriblet-other");
/// Runs an administration command of the queue's server (lpadmin,
/// cupsreject, ...); fails the process when it fails.
void admin(const QString &program, const QStringList &arguments);
/// Adds a raw queue that writes its jobs where the first one does.
void addQueue(const QString &name);
void removeQueue(const QString &name);
/// How many jobs of queue have completed.
int completedOn(const QString &queue);

/// The proxy of scripts/print-proxy.py in front of the queue's server,
/// started with arguments, and the print service reached through it while
/// it runs (CUPS_SERVER, which the print system reads once on each thread).
class Proxy {
public:
    explicit Proxy(const QStringList &arguments);
    ~Proxy();
    Proxy(const Proxy &) = delete;
    Proxy &operator=(const Proxy &) = delete;

    /// What the proxy reported so far (one line for each answer it changed).
    QByteArray report();

private:
    QByteArray m_server;
    QString m_socket;
    QProcess m_process;
};

} // namespace PrintQueue
