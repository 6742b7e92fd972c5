#include "print/printworker.h"

#include "print/printservice.h"
#include "values/platformerror.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// How a wait ended: the loop's exit code.
enum WaitEnd { ProgramEnds = 0, TaskDone = 1, TimeUp = 2 };

// What the task and the waiting thread share. The task may outlive the wait.
struct TaskState {
    QPointer<QEventLoop> loop; ///< touched on the window's thread only
    bool failed = false;
    QString error;
};

// A thread given up on while its task still runs: it is never destroyed (a
// running thread must not be), and it ends by itself once its task returns.
void leaveRunning(QThread *thread)
{
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
}

} // namespace

PrintWorker::PrintWorker() = default;

PrintWorker::~PrintWorker()
{
    if (!m_thread)
        return;
    // A task that is not stuck ends first; one that is stuck is left to the
    // process's end.
    m_thread->quit();
    if (m_thread->wait(1000))
        delete m_thread;
    else
        leaveRunning(m_thread);
}

void PrintWorker::startThread()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("print system"));
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread->start();
}

void PrintWorker::abandonThread()
{
    leaveRunning(m_thread);
    m_thread = nullptr;
    m_context = nullptr;
}

void PrintWorker::run(std::function<void()> task)
{
    if (!m_thread)
        startThread();
    auto state = std::make_shared<TaskState>();
    QEventLoop loop;
    state->loop = &loop;
    // The task's end is told to the window's thread, where the loop and the
    // application object live.
    QObject *application = QCoreApplication::instance();
    auto done = [state] {
        if (state->loop)
            state->loop->exit(TaskDone);
    };
    QMetaObject::invokeMethod(m_context, [state, task = std::move(task), application, done] {
        try {
            task();
        } catch (const PlatformError &e) {
            state->failed = true;
            state->error = e.description();
        }
        QMetaObject::invokeMethod(application, done, Qt::QueuedConnection);
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(TimeUp); });
    limit.start(TimeLimitMs);
    m_waiting = true;
    // Every event of the window goes on meanwhile, user input included: the
    // program can still be closed or ended. QCoreApplication::exit, as the
    // program's end calls it, ends this loop with 0.
    const int end = loop.exec();
    m_waiting = false;
    m_cutShort = end != TaskDone;
    m_programEnded = end != TaskDone && end != TimeUp;
    state->loop = nullptr;
    // A task cut short by the time limit may never return. One cut short by
    // the program's end is given its last second by the destructor.
    if (end == TimeUp)
        abandonThread();
    if (end != TaskDone)
        throw PlatformError(PrintService::NotAnswering);
    if (state->failed)
        throw PlatformError(state->error);
}
