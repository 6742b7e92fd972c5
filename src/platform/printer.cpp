#include "platform/printer.h"

#include "platform/numbertext.h"
#include "platform/platformerror.h"
#include "platform/printservice.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

PrintItem::PrintItem(int number)
    : m_text(NumberText::fromInt(number) + QLatin1Char(' '))
{
}

Printer::Printer() = default;

Printer::~Printer() = default;

void Printer::findPrinter()
{
    const PrintService::Destinations found = PrintService::destinations();
    if (m_setupKept) {
        const QString chosen = m_device->printerName();
        if (!found.queues.contains(chosen))
            throw PlatformError(QStringLiteral("The printer \"%1\" is not available").arg(chosen));
        return;
    }
    useQueue(PrintService::defaultQueue(found));
}

QPrinter &Printer::deviceForSetup()
{
    const PrintService::Destinations found = PrintService::destinations();
    if (!m_setupKept) {
        try {
            useQueue(PrintService::defaultQueue(found));
        } catch (const PlatformError &) {
            // No printer to start on: the dialog offers them all.
            useQueue(QString());
        }
    }
    return *m_device;
}

void Printer::keepSetup()
{
    // A dialog confirmed with no printer in it chose nothing.
    const QString chosen = m_device ? m_device->printerName() : QString();
    m_setupKept = !chosen.isEmpty();
    if (m_setupKept)
        PrintService::setUserDefault(chosen);
}

QPrinter &Printer::device() const
{
    if (!m_device)
        throw PlatformError(QStringLiteral("No printer is chosen"));
    return *m_device;
}

// The device is made only once the print service has answered: making it
// asks the service for its default printer, without a time limit.
void Printer::useQueue(const QString &name)
{
    if (!m_device) {
        m_device = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        m_device->setDocName(QStringLiteral("Scriblet"));
    } else if (!name.isEmpty() && m_device->printerName() != name) {
        m_device->setPrinterName(name);
    }
}

void Printer::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throwInvalidValue();
    m_font.setFamily(name);
}

void Printer::setFontSize(float points)
{
    if (!(points > 0) || points > 2160)
        throwInvalidValue();
    m_font.setPointSizeF(points);
}

double Printer::dpiX() const
{
    return device().resolution();
}

double Printer::lineSpacing() const
{
    return QFontMetricsF(m_font, &device()).lineSpacing();
}

void Printer::openDocument()
{
    m_pages.clear();
    m_page = 1;
    m_y = 0;
    m_pageHeight = device().pageRect(QPrinter::DevicePixel).height();
    m_open = true;
}

void Printer::print(std::initializer_list<PrintItem> items)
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
        const double x = twipsToDots(m_x, dpiX());
        const double ascent = QFontMetricsF(m_font, &device()).ascent();
        m_pages[m_page - 1].push_back({QPointF(x, m_y + ascent), m_font, text});
    }
    m_x = 0;
    m_y += spacing;
}

int Printer::currentX() const
{
    return int(std::lround(m_x));
}

void Printer::setCurrentX(int twips)
{
    m_x = twips;
}

int Printer::scaleWidth() const
{
    return int(std::lround(dotsToTwips(device().pageRect(QPrinter::DevicePixel).width(), dpiX())));
}

int Printer::textWidth(const QString &text) const
{
    const double pixels = QFontMetricsF(m_font, &device()).horizontalAdvance(text);
    return int(std::lround(dotsToTwips(pixels, dpiX())));
}

void Printer::newPage()
{
    if (!m_open)
        return;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::endDoc()
{
    if (!m_open)
        return;
    std::vector<PageRuns> pages;
    pages.swap(m_pages);
    reset();
    if (pages.empty())
        return;
    paint(pages);
}

void Printer::paint(const std::vector<PageRuns> &pages)
{
    QPainter painter;
    if (!painter.begin(&device()))
        throw PlatformError(
            QStringLiteral("The printer \"%1\" cannot start the job").arg(device().printerName()));
    // The painter's origin is the top left of the printable area.
    const QRectF printable(QPointF(0, 0), device().pageRect(QPrinter::DevicePixel).size());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device().newPage();
        painter.setClipRect(printable);
        for (const TextRun &run : pages[i]) {
            painter.setFont(run.font);
            painter.drawText(run.baseline, visiblePart(run, printable.width()));
        }
    }
    painter.end();
    const QString refused = PrintService::lastJobError();
    if (!refused.isEmpty())
        throw PlatformError(refused);
    if (device().printerState() == QPrinter::Error)
        throw PlatformError(
            QStringLiteral("The printer \"%1\" did not take the job").arg(device().printerName()));
}

// The characters of a run that start before the right edge: the rest would
// be clipped away whole, and a reader of the printout must not find them.
QString Printer::visiblePart(const TextRun &run, double width) const
{
    const QFontMetricsF metrics(run.font, &device());
    const double room = width - run.baseline.x();
    if (metrics.horizontalAdvance(run.text) <= room)
        return run.text;
    // The shortest start that reaches the edge; its last character is the
    // one the edge cuts.
    qsizetype low = 0, high = run.text.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (metrics.horizontalAdvance(run.text.left(mid)) >= room)
            high = mid;
        else
            low = mid + 1;
    }
    qsizetype end = low;
    if (end > 0 && end < run.text.size() && run.text[end - 1].isHighSurrogate())
        ++end;
    return run.text.left(end);
}

void Printer::killDoc()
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
