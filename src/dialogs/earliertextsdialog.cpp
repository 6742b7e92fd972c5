/*
 * Shows a list of entries beside a read-only view of the selected one, and hands the outcome back
 * as a row number or as clipboard text. A change of the current row runs showEntry(), which
 * fetches that entry's compared lines, keeps them in m_lines and writes them into the view with a
 * two-character mark before each. copiedText() goes back from the view's selection to m_lines, so
 * it depends on the view and m_lines showing the same entry line for line.
 */
#include "dialogs/earliertextsdialog.h"

#include "desktop/clipboard.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Length of every string gutter() returns; copiedText() subtracts it to turn a column of the view
// into a column of the line's own text, so the two must change together.
constexpr int GutterLength = 2;

/// A list or text under a label whose access key moves to it.
QVBoxLayout *labelled(const QString &label, QWidget *widget)
{
    auto *column = new QVBoxLayout;
    auto *title = new QLabel(label);
    title->setBuddy(widget);
    column->addWidget(title);
    column->addWidget(widget, 1);
    return column;
}

} // namespace

QString EarlierTextsDialog::gutter(ComparedLine::Mark mark)
{
    switch (mark) {
    case ComparedLine::Added: return QStringLiteral("+ ");
    case ComparedLine::Removed: return QStringLiteral("\u2212 ");
    case ComparedLine::Same: break;
    }
    return QStringLiteral("  ");
}

EarlierTextsDialog::EarlierTextsDialog(const EarlierTextsOffer &offer, QWidget *parent)
    : QDialog(parent)
    , m_offer(offer)
    , m_list(new QListWidget)
    , m_text(new QPlainTextEdit)
    , m_restore(new QPushButton(QStringLiteral("&Restore")))
    , m_copy(new QPushButton(QStringLiteral("&Copy")))
{
    setWindowTitle(QStringLiteral("Earlier Texts"));
    m_list->setObjectName(QStringLiteral("earlierTextsList"));
    m_list->setAccessibleName(QStringLiteral("Earlier texts"));
    m_list->addItems(offer.entries);
    m_text->setObjectName(QStringLiteral("earlierTextView"));
    m_text->setAccessibleName(QStringLiteral("Selected text"));
    m_text->setAccessibleDescription(
        QStringLiteral("Lines marked plus are not in the window's text, lines marked minus only there"));
    m_text->setReadOnly(true);
    // A caret that the keys move, so that a screen reader reads line by line.
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(offer.font);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Text, offer.foreColor);
    colours.setColor(QPalette::Base, offer.backColor);
    m_text->setPalette(colours);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this, [this] { copy(); });
    // The row is stored before accept() closes the dialog, so restored() is already right for
    // whoever waits for the result.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        m_restored = m_list->currentRow();
        accept();
    });
    // Connected before the first row is selected below, since that selection is what fills the
    // view when the dialog opens.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { showEntry(row); });

    auto *columns = new QHBoxLayout;
    columns->addLayout(labelled(QStringLiteral("&Earlier texts, newest first:"), m_list), 2);
    columns->addLayout(
        labelled(QStringLiteral("&Text (+ not in the window, \u2212 only in the window):"), m_text), 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    const QList<QWidget *> order{m_list, m_text, m_restore, m_copy, close};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(760, 420);

    if (offer.entries.isEmpty()) {
        m_text->setPlainText(QStringLiteral("No earlier texts are kept yet."));
        m_restore->setEnabled(false);
        m_copy->setEnabled(false);
        close->setDefault(true);
        close->setFocus();
        return;
    }
    m_list->setCurrentRow(0);
    m_list->installEventFilter(this);
    m_list->setFocus();
}

bool EarlierTextsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The entry chosen is told again after the list's own focus event,
    // which a screen reader reads first.
    if (watched == m_list && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_list, [list = m_list] {
            // By the time the timer runs, the focus may have moved on or the list may have no
            // current row; then nothing is told.
            if (list->currentRow() < 0 || !list->hasFocus())
                return;
            QAccessibleEvent focus(list, QAccessible::Focus);
            focus.setChild(list->currentRow());
            QAccessible::updateAccessibility(&focus);
        });
    return QDialog::eventFilter(watched, event);
}

void EarlierTextsDialog::showEntry(int entry)
{
    // A row of -1 (no current entry) or an offer without linesOf leaves no lines and an empty
    // view.
    m_lines = entry >= 0 && m_offer.linesOf ? m_offer.linesOf(entry) : ComparedLines();
    QStringList shown;
    for (const ComparedLine &line : m_lines)
        shown << gutter(line.mark) + line.text;
    // Line i becomes text block i, which copiedText() relies on; a line's text must therefore hold
    // no line break of its own.
    m_text->setPlainText(shown.join(QLatin1Char('\n')));
}

// With "+ alpha" above "  beta", a selection from position 4 to 12 covers blocks 0 and 1, the
// second starting at 8: "beta" is cut to 12 - 8 - 2 = 2 characters, "alpha" loses its first 4 - 0
// - 2 = 2, and the result is "pha" and "be" on two lines.
QString EarlierTextsDialog::copiedText() const
{
    const QTextCursor selection = m_text->textCursor();
    const bool part = selection.hasSelection();
    const QTextBlock first = m_text->document()->findBlock(selection.selectionStart());
    const QTextBlock last = m_text->document()->findBlock(selection.selectionEnd());
    QStringList copied;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Skipped lines still count in i, which keeps it equal to the block number.
        if (m_lines[i].mark == ComparedLine::Removed)
            continue;
        QString line = m_lines[i].text;
        if (part) {
            if (i < first.blockNumber() || i > last.blockNumber())
                continue;
            // Columns count from after the mark; a selection inside it starts the line.
            if (i == last.blockNumber())
                line.truncate(qMax(0, selection.selectionEnd() - last.position() - GutterLength));
            // The end is cut before the start because both offsets count from the start of the
            // whole line; removing the start first would shift the end when the selection lies
            // within one line.
            if (i == first.blockNumber())
                line.remove(0, qMax(0, selection.selectionStart() - first.position() - GutterLength));
        }
        copied << line;
    }
    return copied.join(QLatin1Char('\n'));
}

void EarlierTextsDialog::copy()
{
    Clipboard::setText(copiedText());
}
