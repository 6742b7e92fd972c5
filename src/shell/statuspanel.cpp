#include "shell/statuspanel.h"

#include "shell/statuspanelaccessible.h"

#include "platform/platform.h"
#include "values/numbertext.h"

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
    : QLabel(parent)
    , m_platform(platform)
{
    // Before the first text: a text set in Qt's constructor would make Qt
    // build the plain label's interface while the object is still a QLabel.
    StatusPanelAccessible::install();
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
    // With a name of its own the label does not announce its whole text on
    // every change; the fields announce themselves (showFields).
    setAccessibleName(QStringLiteral(" "));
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
    showFields({m_fontName + QLatin1Char(' ') + NumberText::fromSingle(m_fontSize), formatDate(now.date()),
                   formatTime(now.time()),
                   NumberText::fromInt(m_platform.freeResourcesPercent()) + QStringLiteral("% Free"),
                   m_cursorMode, QStringLiteral("Wrap ") + m_wordWrap},
        gap);
}

void StatusPanel::showFields(const QStringList &fields, const QString &gap)
{
    const QStringList before = m_fields;
    m_fields = fields;
    setText(fields.join(gap));
    StatusPanelAccessible::announceChanges(*this, before);
}
