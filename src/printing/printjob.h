#pragma once

#include <QString>

#include <memory>

class Messages;
class LinesPerPage;
class Printer;
class TextViews;

/// Print and Print Selected: the active view's text, or its selection, goes
/// to the printer in the view's font, paginated by the count of lines per
/// page. Owns the printer for the run, so a chosen setup holds for every
/// print after it.
class PrintJob {
public:
    PrintJob(TextViews &views, LinesPerPage &linesPerPage, const Messages &messages);
    ~PrintJob();

    /// Print: the whole text, or the selection while selectionOnly() is set
    /// by Print Selected.
    void print();
    /// Print Selected: the selection of the active view.
    void printSelected();

    /// The next print takes the selection only; cleared by every print.
    bool selectionOnly() const { return m_selectionOnly; }
    void clearSelectionOnly() { m_selectionOnly = false; }

    /// The printer of this run, created on first use.
    Printer &printer();

private:
    /// No document left open, and the printer font mirrors the active view's
    /// font at its point size.
    void setUpPrinterFont();
    /// Lines end only at CR LF; pages change by the line count.
    void printText(const QString &text);

    TextViews &m_views;
    LinesPerPage &m_linesPerPage;
    const Messages &m_messages;
    std::unique_ptr<Printer> m_printer;
    bool m_selectionOnly = false;
};
