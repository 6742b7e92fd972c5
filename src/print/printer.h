#pragma once

#include "print/printsetupchoice.h"
#include "print/printworker.h"

#include <QFont>
#include <QPointF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

/// One item of Printer::Print: a string as it is, or a number in the number
/// form with a trailing blank (" 2 ").
class PrintItem {
public:
    PrintItem(const QString &text)
        : m_text(text)
    {
    }
    PrintItem(const char *text)
        : m_text(QString::fromUtf8(text))
    {
    }
    PrintItem(int number);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

/// The printer object over QPrinter, with positions and sizes in twips.
///
/// The first output opens a document; the document is held here, page by
/// page, and goes to the print system only at endDoc. killDoc drops it
/// unsent: the print system gives no way to withdraw a job once a painter
/// has started on it, so nothing is started before the document is complete.
/// Page metrics come from the printer at its high resolution, so line
/// spacing is not rounded to whole screen pixels.
///
/// Every call that may wait for the print service (finding the printer,
/// asking what Print Setup offers, sending the job) runs on the print
/// system's own thread with a time limit (PrintWorker); the metrics are
/// computed where they are asked for.
class Printer {
public:
    Printer();
    ~Printer();

    /// Finds the printer the next document goes to: the one chosen in Print
    /// Setup, else the user's default, else the only one installed, with the
    /// paper and orientation kept from Print Setup. Throws PlatformError when
    /// there is none to choose (nothing installed, several and no default,
    /// the chosen one removed, or the print service cannot be reached or
    /// does not answer).
    void findPrinter();
    /// What Print Setup offers, opening on the printer the next print would
    /// use. When the print system cannot tell, the offer says why instead;
    /// nullopt when the program ended while it waited: nobody is there to
    /// answer a dialog.
    std::optional<PrintSetupOffer> setupOffer();
    /// Print Setup was confirmed: its printer becomes this user's default,
    /// and its paper and orientation hold for the rest of the run. Throws
    /// PlatformError when the default cannot be stored.
    void keepSetup(const PrintSetupChoice &choice);
    /// True while a call waits for the print service: no other print request
    /// may start then.
    bool busy() const { return m_worker.waiting(); }

    QString fontName() const { return m_font.family(); }
    void setFontName(const QString &name);
    float fontSize() const { return float(m_font.pointSizeF()); }
    void setFontSize(float points);
    bool fontBold() const { return m_font.bold(); }
    void setFontBold(bool bold) { m_font.setBold(bold); }
    bool fontItalic() const { return m_font.italic(); }
    void setFontItalic(bool italic) { m_font.setItalic(italic); }

    /// Prints the items one after another at the print position, then ends
    /// the line. A line that does not fit below the last one goes to the top
    /// of a new page.
    void print(std::initializer_list<PrintItem> items = {});
    int currentX() const;
    void setCurrentX(int twips);
    /// The number of the page being printed (1 when no document is open).
    int page() const { return m_page; }
    /// Width of the printable area.
    int scaleWidth() const;
    int textWidth(const QString &text) const;
    /// Starts the next page. Without a following output it adds no page.
    void newPage();
    /// Hands the document to the print system; throws PlatformError when
    /// the printer does not take it or the print system refuses the job.
    /// Nothing happens without a document. What passes the edges of the
    /// printable area is not printed.
    void endDoc();
    /// Drops the open document unsent.
    void killDoc();

    bool documentOpen() const { return m_open; }
    /// Pages and lines the open document holds (for diagnostics and tests).
    int pagesHeld() const { return int(m_pages.size()); }

private:
    struct TextRun {
        QPointF baseline;
        QFont font;
        QString text;
    };
    using PageRuns = std::vector<TextRun>;

    QPrinter &device() const;
    /// Runs task on the print system's thread; a device the task may still
    /// be using when the wait ends is given up.
    void onPrintSystem(std::function<void()> task);
    void openDocument();
    void send(std::vector<PageRuns> pages);
    static QByteArray paintedDocument(const std::vector<PageRuns> &pages, const QPrinter &device);
    double dpiX() const;
    double lineSpacing() const;
    void reset();

    PrintWorker m_worker;
    /// Shared with the task that uses it, which may outlive a wait.
    std::shared_ptr<QPrinter> m_device;
    std::optional<PrintSetupChoice> m_kept; ///< confirmed in Print Setup
    QFont m_font;

    bool m_open = false;
    int m_page = 1;
    double m_x = 0; ///< print position: across in twips
    double m_y = 0; ///< down in device pixels
    double m_pageHeight = 0; ///< printable height of the open document
    std::vector<PageRuns> m_pages; ///< index page - 1; trailing newPage adds none
};
