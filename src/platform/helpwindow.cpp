#include "platform/helpwindow.h"

#include "platform/helpview.h"
#include "platform/x11window.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr int RaiseSettleMs = 200;

} // namespace

HelpWindow::HelpWindow(QWidget *owner)
    : m_view(new HelpView(this))
    , m_owner(owner)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    if (owner)
        owner->installEventFilter(this);
    setWindowTitle(QStringLiteral("Scriblet Help"));
    setCentralWidget(m_view);
    // The keyboard is in the text whenever the window has it.
    setFocusProxy(m_view);
    resize(560, 480);
}

void HelpWindow::showContents(const QString &file)
{
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        m_view->showHtml(QString::fromUtf8(f.readAll()));
    } else {
        m_view->showNotice(QStringLiteral("The help file %1 could not be opened.").arg(file));
    }
    show();
    raise();
    activateWindow();
    m_view->setFocus();
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closedByReader();
}

void HelpWindow::stayAboveOwner()
{
    // Stacked, not raised: some window managers give a raised window the
    // focus, and the typing belongs to the owner.
    if (isVisible() && !isMinimized() && m_owner && !X11Window::stackAbove(*this, *m_owner))
        raise();
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Whenever the owner comes up (restored, shown, clicked), help goes
    // back above it.
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
    case QEvent::Show:
        // Once the window manager has raised the owner, which some do a
        // moment after the focus has moved.
        QTimer::singleShot(0, this, &HelpWindow::stayAboveOwner);
        QTimer::singleShot(RaiseSettleMs, this, &HelpWindow::stayAboveOwner);
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}
