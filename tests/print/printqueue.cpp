/*
 * Runs the CUPS command line tools and pdftotext as child processes and turns their output into
 * values the tests can compare. A test takes the list from jobs(), prints, passes that list to
 * waitForJob and hands the returned path to pages(). The location of the jobs and the server come
 * from environment variables, and Proxy replaces CUPS_SERVER for as long as it lives. A tool that
 * does not finish ends the whole process through qFatal.
 */
#include "printqueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace PrintQueue {

namespace {

// Only a tool that fails to start or takes over 15 seconds is fatal. The exit code is not looked
// at, so the caller gets whatever reached standard output, possibly an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(15000))
        qFatal("%s did not finish", qPrintable(program));
    return QString::fromUtf8(p.readAllStandardOutput());
}

double attribute(const QString &tag, const QString &name)
{
    // For a tag holding xMin="56.8", the name xMin gives 56.8; an attribute that is absent gives
    // 0, as the empty capture converts to 0.
    const QRegularExpression re(name + QStringLiteral("=\"([-0-9.]+)\""));
    return re.match(tag).captured(1).toDouble();
}

} // namespace

QString outputDirectory()
{
    return qEnvironmentVariable("PRINT_QUEUE_OUTPUT");
}

QStringList jobs()
{
    return QDir(outputDirectory()).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
}

QString waitForJob(const QStringList &before, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Names are compared without their directory, the form jobs() returns, so before must come
        // from jobs() as well. Of several new files the first by name is returned.
        for (const QString &job : jobs())
            if (!before.contains(job))
                return QDir(outputDirectory()).filePath(job);
        // Keeps the window's timers and queued events running during the wait.
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return QString();
}

QList<Page> pages(const QString &pdf)
{
    // pdftotext runs twice because each mode gives only half of a Page: -layout the lines, -bbox
    // the word boxes. The two outputs are joined by page index.
    QList<Page> result;
    // The text as laid out, one form feed after each page.
    const QStringList texts
        = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
              .split(QLatin1Char('\f'));
    // The words with their boxes.
    const QString html
        = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The lazy .*? ends at the nearest closing tag, so each page is a match of its own, and the
    // dot has to match line breaks because a page's words span many lines.
    static const QRegularExpression pageRe(
        QStringLiteral("<page ([^>]*)>(.*?)</page>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordRe(QStringLiteral("<word ([^>]*)>([^<]*)</word>"));
    auto it = pageRe.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        Page page;
        page.size = QSizeF(attribute(m.captured(1), QStringLiteral("width")),
            attribute(m.captured(1), QStringLiteral("height")));
        auto words = wordRe.globalMatch(m.captured(2));
        while (words.hasNext()) {
            const auto w = words.next();
            const QString tag = w.captured(1);
            const QPointF topLeft(
                attribute(tag, QStringLiteral("xMin")), attribute(tag, QStringLiteral("yMin")));
            const QPointF bottomRight(
                attribute(tag, QStringLiteral("xMax")), attribute(tag, QStringLiteral("yMax")));
            QString text = w.captured(2);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            page.words.append({text, QRectF(topLeft, bottomRight)});
        }
        // The size before the append is this page's index. Splitting after the last form feed
        // leaves an empty tail, so two pages give three texts; the bound covers output with fewer
        // texts than pages.
        const qsizetype index = result.size();
        if (index < texts.size())
            for (const QString &line : texts[index].split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    page.lines.append(line);
        result.append(page);
    }
    return result;
}

QString completedJobs()
{
    return run(
        QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o")});
}

void admin(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Unlike run(), this also demands a normal exit with code 0, since a test cannot go on with a
    // queue in the wrong state.
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))),
            p.readAllStandardError().constData());
}

void addQueue(const QString &name)
{
    admin(QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("scribletfile:/out"), QStringLiteral("-m"), QStringLiteral("raw")});
    admin(QStringLiteral("cupsaccept"), {name});
}

void removeQueue(const QString &name)
{
    admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

int completedOn(const QString &queue)
{
    const QString list = run(QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue});
    // lpstat writes one line for each job, so the line breaks are the count and empty output gives
    // 0.
    return int(list.count(QLatin1Char('\n')));
}

Proxy::Proxy(const QStringList &arguments)
    : m_server(qgetenv("CUPS_SERVER"))
    , m_socket(qEnvironmentVariable("PRINT_QUEUE_DIR") + QStringLiteral("/proxy.sock"))
{
    const QString script = qEnvironmentVariable("PRINT_PROXY");
    if (script.isEmpty() || m_server.isEmpty())
        qFatal("the proxy runs only beside the queue of scripts/print-queue.sh");
    // A socket file left by an earlier proxy would end the wait below before the new one is ready.
    QFile::remove(m_socket);
    // The script's errors go straight to the test's own error output, while its standard output
    // stays in the pipe for report().
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"),
        QStringList{script, m_socket, QString::fromLocal8Bit(m_server)} + arguments);
    QDeadlineTimer deadline(15000);
    while (!QFile::exists(m_socket) && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
        QThread::msleep(20);
    if (!QFile::exists(m_socket))
        qFatal("the print proxy did not start");
    // Switched only once the socket exists, so no print call is sent to a proxy that is still
    // starting.
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
}

Proxy::~Proxy()
{
    // The old server is put back before the proxy is killed. The constructor insists on a
    // non-empty value, so there is always one to restore.
    qputenv("CUPS_SERVER", m_server);
    m_process.kill();
    m_process.waitForFinished(5000);
}

QByteArray Proxy::report()
{
    // Gives output still on its way up to 100 ms to arrive. Reading empties the buffer, so each
    // call returns only what came since the last one.
    m_process.waitForReadyRead(100);
    return m_process.readAllStandardOutput();
}

QString pendingJobs()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
}

} // namespace PrintQueue
