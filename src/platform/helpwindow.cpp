#include "platform/helpwindow.h"

#include "platform/helptarget.h"
#include "platform/x11window.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

constexpr int RaiseSettleMs = 200;
// How long after a raise the focus it brought is taken as the window manager's.
constexpr int RaiseFocusMs = 1000;
constexpr int StackingAnswers = 4;

} // namespace

HelpWindow::HelpWindow(QWidget *owner)
    : m_owner(owner)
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
    setWindowTitle(QStringLiteral("Scriblet Help"));
    setOpenExternalLinks(false);
    resize(560, 480);
}

void HelpWindow::showContents(const QString &file)
{
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        setSearchPaths({QFileInfo(file).absolutePath()});
        setHtml(QString::fromUtf8(f.readAll()));
    } else {
        setPlainText(QStringLiteral("The help file %1 could not be opened.").arg(file));
    }
    createTargets();
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        markCurrentLink();
}

bool HelpWindow::focusNextPrevChild(bool next)
{
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    markCurrentLink();
    return moved;
}

void HelpWindow::createTargets()
{
    qDeleteAll(m_targets);
    m_targets.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            m_targets.append(
                new HelpTarget(HelpTarget::Kind::Heading, block.text(), block.position(), {}, this));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            auto *link = new HelpTarget(
                HelpTarget::Kind::Link, fragment.text(), fragment.position(), format.anchorHref(), this);
            connect(link, &HelpTarget::followed, this, &HelpWindow::follow);
            m_targets.append(link);
        }
    }
    for (HelpTarget *target : m_targets)
        target->show();
}

void HelpWindow::follow(const QString &href)
{
    // The caret goes to the target, where a screen reader reads on.
    const QString name = href.startsWith(QLatin1Char('#')) ? href.mid(1) : href;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorNames().contains(name))
                continue;
            QTextCursor cursor(document());
            cursor.setPosition(it.fragment().position());
            setTextCursor(cursor);
            scrollToAnchor(name);
            return;
        }
    }
    setSource(QUrl(href));
}

void HelpWindow::markCurrentLink()
{
    const QTextCursor cursor = textCursor();
    for (HelpTarget *target : m_targets) {
        const bool current = target->kind() == HelpTarget::Kind::Link && cursor.hasSelection()
            && target->position() == cursor.selectionStart();
        target->setCurrent(current);
    }
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    QTextBrowser::closeEvent(event);
    if (event->isAccepted())
        emit closedByReader();
}

void HelpWindow::stayAboveOwner()
{
    // Stacked, not raised: some window managers give a raised window the
    // focus, and the typing belongs to the owner.
    if (!isVisible() || isMinimized() || !m_owner)
        return;
    switch (X11Window::stackAbove(*this, *m_owner)) {
    case X11Window::Stacking::Above: return;
    case X11Window::Stacking::Asked:
        // Asked once; still below later, the request was not taken (fluxbox).
        if (!std::exchange(m_restackAsked, true))
            return;
        break;
    case X11Window::Stacking::CannotAsk: break;
    }
    // Raised where the window manager takes no restacking request (xfwm4,
    // marco); the focus that may come with it goes to the owner, which is
    // coming up (and may not have the focus yet).
    m_focusBackUntil.setRemainingTime(RaiseFocusMs);
    raise();
}

void HelpWindow::changeEvent(QEvent *event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_focusBackUntil.hasExpired())
        return;
    m_focusBackUntil = QDeadlineTimer();
    if (m_owner)
        X11Window::giveFocus(*m_owner);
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
        m_stackingAnswers = StackingAnswers;
        m_restackAsked = false;
        QTimer::singleShot(0, this, &HelpWindow::stayAboveOwner);
        QTimer::singleShot(RaiseSettleMs, this, &HelpWindow::stayAboveOwner);
        break;
    default: break;
    }
    return QTextBrowser::eventFilter(watched, event);
}
