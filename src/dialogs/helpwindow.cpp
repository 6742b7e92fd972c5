#include "dialogs/helpwindow.h"

#include "desktop/x11window.h"
#include "dialogs/helppage.h"
#include "widgets/helpview.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

namespace {

constexpr int RaiseSettleMs = 200;
// How long after a raise the focus it brought is taken as the window manager's.
constexpr int RaiseFocusMs = 1000;
constexpr int StackingAnswers = 4;

} // namespace

HelpWindow::HelpWindow(QWidget *owner)
    : m_view(new HelpView(this))
    , m_owner(owner)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    if (owner)
        owner->installEventFilter(this);
    // Some window managers raise the owner a while after it came up.
    connect(new X11Window::PropertyWatcher(this, nullptr, "_NET_CLIENT_LIST_STACKING"),
        &X11Window::PropertyWatcher::changed, this, [this] {
            if (m_stackingAnswers <= 0)
                return;
            --m_stackingAnswers;
            stayAboveOwner();
        });
    connect(m_view, &HelpView::outsideLinkFollowed, this, [this](const QString &href) {
        if (href == HelpPage::showNotepadHref() && m_showNotepad)
            m_showNotepad();
    });
    setWindowTitle(QStringLiteral("Scriblet Help"));
    setCentralWidget(m_view);
    // The keyboard is in the text whenever the window has it.
    setFocusProxy(m_view);
    resize(560, 480);
}

void HelpWindow::showContents(const HelpPage &page)
{
    m_showNotepad = page.showNotepad;
    QFile f(page.file);
    if (f.open(QIODevice::ReadOnly)) {
        m_view->showHtml(page.filledIn(QString::fromUtf8(f.readAll())));
    } else {
        m_view->showNotice(QStringLiteral("The help file %1 could not be opened.").arg(page.file));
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
    if (!isVisible() || isMinimized() || !m_owner || m_owner->isMinimized())
        return;
    // A step the window manager has had no time to answer yet is not followed
    // by the next.
    if (m_tried != Tried::Nothing && !m_lastStep.hasExpired())
        return;
    const std::optional<bool> above = X11Window::isStackedAbove(*this, *m_owner);
    if (!above) { // off X11: nothing to read back
        raise();
        return;
    }
    // A request to stay where it is can reorder the two (KWin): none then.
    // Above, a restore is answered.
    if (*above) {
        m_mayTakeFocus = false;
        return;
    }
    m_lastStep.setRemainingTime(RaiseSettleMs / 2);
    switch (m_tried) {
    case Tried::Nothing:
        // Stacked, not raised, where the window manager takes that: some give
        // a raised window the focus, and the typing belongs to the owner.
        if (X11Window::requestStackAbove(*this, *m_owner)) {
            m_tried = Tried::Restack;
            break;
        }
        [[fallthrough]];
    case Tried::Restack:
        // Raised (xfwm4, marco); the focus that may come with it goes to the
        // owner, which is coming up (and may not have the focus yet).
        m_tried = Tried::Raise;
        m_focusBackUntil.setRemainingTime(RaiseFocusMs);
        raise();
        break;
    case Tried::Raise:
        // Activated, and keeping the focus, where only the focused window is
        // raised and the window given the focus is raised too (fluxbox):
        // when the owner was restored, not when it was activated to be typed in.
        if (!m_mayTakeFocus)
            break;
        m_tried = Tried::Activate;
        m_focusBackUntil = QDeadlineTimer();
        activateWindow();
        break;
    case Tried::Activate: break;
    }
}

void HelpWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_focusBackUntil.hasExpired())
        return;
    m_focusBackUntil = QDeadlineTimer();
    if (m_owner && !m_owner->isMinimized())
        m_focusHandedBack = X11Window::giveFocus(*m_owner);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Whenever the owner comes up (restored, shown, clicked), help goes
    // back above it.
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The focus help handed back, or one while a restore is still being
        // answered, is no new coming up: the ways tried go on from where
        // they were, so that two windows never take turns.
        if (std::exchange(m_focusHandedBack, false) || m_mayTakeFocus) {
            checkSoon();
            break;
        }
        // Activated to be typed in: help may not take the focus.
        comeUp(false);
        break;
    case QEvent::WindowStateChange:
    case QEvent::Show: comeUp(true); break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::comeUp(bool restored)
{
    m_mayTakeFocus = restored;
    m_tried = Tried::Nothing;
    checkSoon();
}

void HelpWindow::checkSoon()
{
    // Once the window manager has raised the owner, which some do a moment
    // after the focus has moved, and whenever it restacks windows.
    m_stackingAnswers = StackingAnswers;
    QTimer::singleShot(0, this, &HelpWindow::stayAboveOwner);
    QTimer::singleShot(RaiseSettleMs, this, &HelpWindow::stayAboveOwner);
    QTimer::singleShot(2 * RaiseSettleMs, this, &HelpWindow::stayAboveOwner);
}
