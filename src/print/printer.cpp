#include "print/printer.h"

#include "print/printservice.h"
#include "values/fontproperties.h"
#include "values/numbertext.h"
#include "values/platformerror.h"
#include "values/twips.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

PrintItem::PrintItem(int number)
    : m_text(NumberText::fromInt(number) + QLatin1Char(' '))
{
}

namespace {

// Paper sizes offered for a printer that names none of its own.
const QList<QPageSize> CommonPapers{QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter),
    QPageSize(QPageSize::Legal), QPageSize(QPageSize::A3), QPageSize(QPageSize::A5), QPageSize(QPageSize::B5),
    QPageSize(QPageSize::Executive)};

// The queue the next print goes to: the one kept from Print Setup, which
// must still be installed, else the user's default or the only queue.
QString nextQueue(const PrintService::Destinations &found, const std::optional<PrintSetupChoice> &kept)
{
    if (!kept)
        return PrintService::defaultQueue(found);
    if (!found.queues.contains(kept->printer))
        throw PlatformError(QStringLiteral("The printer \"%1\" chosen in Print Setup is no longer installed: "
                                           "choose another in Print Setup on the File menu")
                                .arg(kept->printer));
    return kept->printer;
}

// The device on queue: device itself, moved to queue when it is on another,
// or a new one. Creating or moving it asks the print service about queue.
std::shared_ptr<QPrinter> deviceOn(std::shared_ptr<QPrinter> device, const QString &queue)
{
    if (!device) {
        device = std::make_shared<QPrinter>(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
        device->setDocName(QStringLiteral("Scriblet"));
    } else if (device->printerName() != queue) {
        device->setPrinterName(queue);
    }
    return device;
}

QList<QPageSize> papersOf(const QPrinterInfo &printer)
{
    const QList<QPageSize> own = printer.supportedPageSizes();
    return own.isEmpty() ? CommonPapers : own;
}

QPageSize usualPaperOf(const QPrinterInfo &printer)
{
    const QPageSize paper = printer.defaultPageSize();
    return paper.isValid() ? paper : papersOf(printer).first();
}

// The characters of a run that start before the right edge: the rest would
// be clipped away whole, and a reader of the printout must not find them.
QString visiblePart(const QString &text, const QFont &font, QPaintDevice &device, double room)
{
    const QFontMetricsF metrics(font, &device);
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    // The shortest start that reaches the edge; its last character is the
    // one the edge cuts.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) >= room)
            high = mid;
        else
            low = mid + 1;
    }
    qsizetype end = low;
    if (end > 0 && end < text.size() && text[end - 1].isHighSurrogate())
        ++end;
    return text.left(end);
}

} // namespace

Printer::Printer() = default;

Printer::~Printer() = default;

void Printer::onPrintSystem(std::function<void()> task)
{
    try {
        m_worker.run(std::move(task));
    } catch (const PlatformError &) {
        if (m_worker.cutShort())
            m_device.reset();
        throw;
    }
}

// The device is made or moved only once the print service has answered the
// question for the queues: making it asks the service again, through Qt,
// without a time limit of its own.
void Printer::findPrinter()
{
    auto device = std::make_shared<std::shared_ptr<QPrinter>>(m_device);
    onPrintSystem([device, kept = m_kept] {
        const QString queue = nextQueue(PrintService::destinations(), kept);
        *device = deviceOn(std::move(*device), queue);
        if (kept) {
            (*device)->setPageSize(kept->paper);
            (*device)->setPageOrientation(kept->orientation);
        }
    });
    m_device = *device;
}

std::optional<PrintSetupOffer> Printer::setupOffer()
{
    auto offer = std::make_shared<PrintSetupOffer>();
    try {
        onPrintSystem([offer, kept = m_kept] {
            const PrintService::Destinations found = PrintService::destinations();
            if (found.queues.isEmpty())
                throw PlatformError(PrintService::NotRunning);
            offer->printers = found.queues;
            for (const QString &queue : found.queues) {
                const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
                offer->papers.insert(queue, papersOf(info));
                offer->usualPaper.insert(queue, usualPaperOf(info));
            }
            // The dialog opens on what the next print would use.
            if (kept && found.queues.contains(kept->printer)) {
                offer->current = *kept;
                return;
            }
            QString queue = found.queues.first();
            ignoreErrors([&] { queue = PrintService::defaultQueue(found); });
            offer->current = {queue, offer->usualPaper.value(queue), QPageLayout::Portrait};
        });
    } catch (const PlatformError &e) {
        if (m_worker.programEnded())
            return std::nullopt;
        PrintSetupOffer none;
        none.unavailable = e.description();
        return none;
    }
    return *offer;
}

void Printer::keepSetup(const PrintSetupChoice &choice)
{
    m_kept = choice;
    PrintService::setUserDefault(choice.printer);
}

QPrinter &Printer::device() const
{
    if (!m_device)
        throw PlatformError(QStringLiteral("No printer is chosen"));
    return *m_device;
}

void Printer::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throwInvalidValue();
    m_font.setFamily(name);
}

void Printer::setFontSize(float points)
{
    if (!(points > 0) || points > MaxFontPoints)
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
    send(std::move(pages));
}

// Paints the pages into a PDF document laid out as the printer's pages are,
// and hands it to the print service, on the print system's thread.
void Printer::send(std::vector<PageRuns> pages)
{
    device(); // no device, no job
    onPrintSystem([device = m_device, pages = std::move(pages)] {
        const QByteArray pdf = paintedDocument(pages, *device);
        const QPageSize paper = device->pageLayout().pageSize();
        PrintService::submit(
            device->printerName(), pdf, paper.id() == QPageSize::Custom ? QString() : paper.key());
    });
}

QByteArray Printer::paintedDocument(const std::vector<PageRuns> &pages, const QPrinter &device)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(device.docName());
    writer.setResolution(device.resolution());
    writer.setPageLayout(device.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        throw PlatformError(
            QStringLiteral("The printer \"%1\" cannot start the job").arg(device.printerName()));
    // The painter's origin is the top left of the printable area.
    const QRectF printable(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.setClipRect(printable);
        for (const TextRun &run : pages[i]) {
            painter.setFont(run.font);
            painter.drawText(
                run.baseline, visiblePart(run.text, run.font, writer, printable.width() - run.baseline.x()));
        }
    }
    painter.end();
    return pdf;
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
