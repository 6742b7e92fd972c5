#include "shell/statuspanel.h"

#include "shell/statuspanelaccessible.h"

#include "platform/clock.h"
#include "platform/systeminfo.h"
#include "values/numbertext.h"

#include <QFontMetrics>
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

StatusPanel::StatusPanel(const Clock &clock, const SystemInfo &system, QWidget *parent)
    : QLabel(parent)
    , m_clock(clock)
    , m_system(system)
{
    // Before the first text: a text set in Qt's constructor would make Qt
    // build the plain label's interface while the object is still a QLabel.
    StatusPanelAccessible::install();
    setObjectName(QStringLiteral("statusPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    m_baseFont = QFont(QStringLiteral("MS Sans Serif"));
    m_baseFont.setPointSizeF(7.8);
    setFont(m_baseFont);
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
    const int gap = m_gap + (m_maximised ? MaximisedExtraGap : 0);
    const QDateTime now = m_clock.now();
    showFields({m_fontName + QLatin1Char(' ') + NumberText::fromSingle(m_fontSize), formatDate(now.date()),
                   formatTime(now.time()),
                   NumberText::fromInt(m_system.freeResourcesPercent()) + QStringLiteral("% Free"),
                   m_cursorMode, QStringLiteral("Wrap ") + m_wordWrap},
        gap);
}

void StatusPanel::showFields(const QStringList &fields, int gap)
{
    const QStringList before = m_fields;
    m_fields = fields;
    setText(fittedLine(fields, gap));
    StatusPanelAccessible::announceChanges(*this, before);
}

QString StatusPanel::fittedLine(const QStringList &fields, int gap)
{
    // The gaps as given where the line fits the panel; else as wide as they
    // can be, down to one blank; and where even that is too wide (a long
    // font name), a smaller panel font, so that no field is ever cut.
    const int room = textRoom();
    QString line;
    for (int blanks = gap; blanks >= 1; --blanks) {
        line = fields.join(QString(blanks, QLatin1Char(' ')));
        if (blanks == 1 || QFontMetrics(m_baseFont).horizontalAdvance(line) <= room)
            break;
    }
    QFont shown = m_baseFont;
    const int width = QFontMetrics(m_baseFont).horizontalAdvance(line);
    for (qreal points = m_baseFont.pointSizeF(); width > room && points > 1; points -= 0.25) {
        shown.setPointSizeF(points);
        if (QFontMetrics(shown).horizontalAdvance(line) <= room)
            break;
    }
    if (font() != shown)
        setFont(shown);
    return line;
}

int StatusPanel::textRoom() const
{
    // The label's own room less the indent it draws the text at, and less the
    // part of the panel that reaches past the window's edge.
    const int shownIndent = indent() >= 0 ? indent()
        : frameWidth() > 0                ? QFontMetrics(m_baseFont).horizontalAdvance(QLatin1Char('x')) / 2
                                          : 0;
    const int hidden = parentWidget() ? qMax(0, x() + width() - parentWidget()->width()) : 0;
    return contentsRect().width() - 2 * margin() - shownIndent - hidden;
}
