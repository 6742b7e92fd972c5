#include "shell/mainwindow.h"

#include "platform/numbertext.h"
#include "platform/platform.h"
#include "platform/textview.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

// The month names are English whatever the desktop's language.
QString formatDate(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy"));
}

QString formatTime(const QTime &time)
{
    return QLocale::c().toString(time, QStringLiteral("h:mm AP"));
}

} // namespace

void MainWindow::updateStatusPanel()
{
    // 1.
    const int savedGap = statusGap;
    // 2.
    if (windowStateValue() == 2)
        statusGap += 7;
    // 3.
    const QString gap(statusGap, QLatin1Char(' '));
    const TextView *view = activeView();
    const QString line = view->fontName() + QLatin1Char(' ') + NumberText::fromSingle(view->fontSize()) + gap
        + formatDate(m_platform.now().date()) + gap + formatTime(m_platform.now().time()) + gap
        + NumberText::fromInt(m_platform.freeResourcesPercent()) + QStringLiteral("% Free") + gap
        + modeButton->text() + gap + QStringLiteral("Wrap ") + wordWrapAction->data().toString();
    // 4.
    statusPanel->setText(line);
    // 5.
    statusGap = savedGap;
}
