#include "shell/frmscriblet.h"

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

void frmScriblet::UpdateStatusPanel()
{
    // 1.
    const int savedGap = StatusGap;
    // 2.
    if (WindowState() == 2)
        StatusGap += 7;
    // 3.
    const QString gap(StatusGap, QLatin1Char(' '));
    const TextView *view = activeView();
    const QStringList fields{view->FontName() + QLatin1Char(' ') + NumberText::fromSingle(view->FontSize()),
        formatDate(m_platform.Now().date()), formatTime(m_platform.Now().time()),
        NumberText::fromInt(m_platform.GetFreeSystemResources()) + QStringLiteral("% Free"), Command1->text(),
        QStringLiteral("Wrap ") + mnuWordWrap->data().toString()};
    // 4.
    Panel3D1->setFields(fields, gap);
    // 5.
    StatusGap = savedGap;
}
