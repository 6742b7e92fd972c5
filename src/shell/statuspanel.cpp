#include "shell/statuspanel.h"

#include "platform/numbertext.h"
#include "platform/platform.h"

#include <QLocale>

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

// A maximised window spreads the fields over its width.
constexpr int MaximisedExtraGap = 7;

} // namespace

StatusPanel::StatusPanel(Platform &platform, QWidget *parent)
    : QLabel(QStringLiteral("Panel3D1"), parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("statusPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    QFont panelFont(QStringLiteral("MS Sans Serif"));
    panelFont.setPointSizeF(7.8);
    setFont(panelFont);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void StatusPanel::setTextFont(const QString &name, float size)
{
    m_fontName = name;
    m_fontSize = size;
}

void StatusPanel::setCursorMode(const QString &mode)
{
    m_cursorMode = mode;
}

void StatusPanel::setWordWrap(const QString &state)
{
    m_wordWrap = state;
}

void StatusPanel::setMaximised(bool maximised)
{
    m_maximised = maximised;
}

void StatusPanel::refresh()
{
    const QString gap(m_gap + (m_maximised ? MaximisedExtraGap : 0), QLatin1Char(' '));
    const QDateTime now = m_platform.now();
    const QString line = m_fontName + QLatin1Char(' ') + NumberText::fromSingle(m_fontSize) + gap
        + formatDate(now.date()) + gap + formatTime(now.time()) + gap
        + NumberText::fromInt(m_platform.freeResourcesPercent()) + QStringLiteral("% Free") + gap
        + m_cursorMode + gap + QStringLiteral("Wrap ") + m_wordWrap;
    setText(line);
}
