#include "platform/helpwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

HelpWindow::HelpWindow(QWidget *parent)
    : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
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
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    QTextBrowser::closeEvent(event);
    if (event->isAccepted())
        emit closedByReader();
}
