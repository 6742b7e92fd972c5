#include "platform/printer.h"

#include "platform/numbertext.h"
#include "platform/platformerror.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

PrintItem::PrintItem(int number)
    : m_text(NumberText::fromInt(number) + QLatin1Char(' '))
{
}

Printer::Printer()
    : m_device(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_device->setDocName(QStringLiteral("Scriblet"));
}

Printer::~Printer() = default;

void Printer::Connect()
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (m_setupKept) {
        const QString chosen = m_device->printerName();
        if (!installed.contains(chosen))
            throw PlatformError(QStringLiteral("The printer \"%1\" is not available").arg(chosen));
        return;
    }
    const QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty() || !installed.contains(name))
        throw PlatformError(QStringLiteral("No printer is installed, or the print service is not running"));
    if (m_device->printerName() != name)
        m_device->setPrinterName(name);
}

void Printer::KeepSetup()
{
    // A dialog confirmed with no printer in it chose nothing.
    m_setupKept = !m_device->printerName().isEmpty();
}

void Printer::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw PlatformError(QStringLiteral("Invalid property value"));
    m_font.setFamily(name);
}

void Printer::setFontSize(float points)
{
    if (!(points > 0) || points > 2160)
        throw PlatformError(QStringLiteral("Invalid property value"));
    m_font.setPointSizeF(points);
}

double Printer::dpiX() const
{
    return m_device->resolution();
}

double Printer::lineSpacing() const
{
    return QFontMetricsF(m_font, m_device.get()).lineSpacing();
}

void Printer::openDocument()
{
    m_pages.clear();
    m_page = 1;
    m_y = 0;
    m_pageHeight = m_device->pageRect(QPrinter::DevicePixel).height();
    m_open = true;
}

void Printer::Print(std::initializer_list<PrintItem> items)
{
    if (!m_open)
        openDocument();
    const double spacing = lineSpacing();
    // A line that does not fit goes to the next page; the first line of a
    // page always stays, however tall, so that printing always moves on.
    if (m_y > 0 && m_y + spacing > m_pageHeight) {
        ++m_page;
        m_y = 0;
    }
    if (int(m_pages.size()) < m_page)
        m_pages.resize(m_page);
    QString text;
    for (const PrintItem &item : items)
        text += item.text();
    if (!text.isEmpty()) {
        const double x = m_x * dpiX() / TwipsPerInch;
        const double ascent = QFontMetricsF(m_font, m_device.get()).ascent();
        m_pages[m_page - 1].push_back({QPointF(x, m_y + ascent), m_font, text});
    }
    m_x = 0;
    m_y += spacing;
}

int Printer::CurrentX() const
{
    return int(std::lround(m_x));
}

void Printer::setCurrentX(int twips)
{
    m_x = twips;
}

int Printer::ScaleWidth() const
{
    return int(std::lround(m_device->pageRect(QPrinter::DevicePixel).width() * TwipsPerInch / dpiX()));
}

int Printer::TextWidth(const QString &text) const
{
    const double pixels = QFontMetricsF(m_font, m_device.get()).horizontalAdvance(text);
    return int(std::lround(pixels * TwipsPerInch / dpiX()));
}

void Printer::NewPage()
{
    if (!m_open)
        return;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::EndDoc()
{
    if (!m_open)
        return;
    std::vector<PageRuns> pages;
    pages.swap(m_pages);
    reset();
    if (pages.empty())
        return;
    QPainter painter;
    if (!painter.begin(m_device.get()))
        throw PlatformError(
            QStringLiteral("The printer \"%1\" cannot start the job").arg(m_device->printerName()));
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            m_device->newPage();
        for (const TextRun &run : pages[i]) {
            painter.setFont(run.font);
            painter.drawText(run.baseline, run.text);
        }
    }
    painter.end();
}

void Printer::KillDoc()
{
    m_pages.clear();
    reset();
}

void Printer::reset()
{
    m_open = false;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}
