/*
 * Builds a modal-style form from an offer gathered beforehand and turns the widgets' state back
 * into a choice. The constructor lays out the boxes, sets the opening state and only then starts
 * listening for printer changes. Each change refills the paper box through showPapersOf, which
 * also records whose papers are listed. shownPaper and choice rely on that record, so the paper
 * box and m_shownPrinter must change together.
 */
#include "print/printsetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A group box whose one row is a label and its box.
QGroupBox *labelledGroup(const QString &title, const QString &label, QComboBox *box)
{
    // No parent is given here: the layout that takes the group later makes the dialog its owner.
    // The form row makes box the label's buddy, so the "&" shortcut in label moves the focus to
    // it.
    auto *group = new QGroupBox(title);
    auto *form = new QFormLayout(group);
    form->addRow(label, box);
    return group;
}

} // namespace

PrintSetupDialog::PrintSetupDialog(const PrintSetupOffer &offer, QWidget *parent)
    : QDialog(parent)
    , m_offer(offer)
    , m_printers(new QComboBox)
    , m_papers(new QComboBox)
    , m_portrait(new QRadioButton(QStringLiteral("P&ortrait")))
    , m_landscape(new QRadioButton(QStringLiteral("&Landscape")))
{
    setWindowTitle(QStringLiteral("Print Setup"));
    // The program's own names, not Qt's: the tests find the boxes by them.
    m_printers->setObjectName(QStringLiteral("printerBox"));
    m_papers->setObjectName(QStringLiteral("paperBox"));
    m_portrait->setObjectName(QStringLiteral("portraitButton"));
    m_landscape->setObjectName(QStringLiteral("landscapeButton"));
    m_printers->addItems(offer.printers);

    auto *orientation = new QGroupBox(QStringLiteral("Orientation"));
    auto *orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    orientationRow->addStretch();
    auto *paperRow = new QHBoxLayout;
    paperRow->addWidget(labelledGroup(QStringLiteral("Paper"), QStringLiteral("Si&ze:"), m_papers), 1);
    paperRow->addWidget(orientation);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labelledGroup(QStringLiteral("Printer"), QStringLiteral("&Name:"), m_printers));
    layout->addLayout(paperRow);
    layout->addWidget(buttons);
    // The dialog keeps to its size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // It opens on the current choice; another printer brings its own papers,
    // keeping the paper shown when that printer has it too.
    m_printers->setCurrentText(offer.current.printer);
    showPapersOf(offer.current.printer, offer.current.paper);
    (offer.current.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    // Connected after the first fill, so that setCurrentText above does not trigger a second one.
    // When the signal comes, m_shownPrinter still names the previous printer, so shownPaper()
    // reads the old list before showPapersOf replaces it.
    connect(m_printers, &QComboBox::currentTextChanged, this,
        [this](const QString &printer) { showPapersOf(printer, shownPaper()); });
    m_printers->setFocus();
}

void PrintSetupDialog::showPapersOf(const QString &printer, const QPageSize &wanted)
{
    const QList<QPageSize> papers = m_offer.papers.value(printer);
    m_shownPrinter = printer;
    m_papers->clear();
    int current = -1;
    for (int i = 0; i < papers.size(); ++i) {
        m_papers->addItem(papers[i].name());
        // Sizes are compared, not names, and the first match wins.
        if (current < 0 && papers[i].isEquivalentTo(wanted))
            current = i;
    }
    // With Letter and A4 listed, A3 wanted and A4 usual, current becomes 1; with no match at all
    // it stays -1 and the first row is taken.
    if (current < 0)
        for (int i = 0; i < papers.size() && current < 0; ++i)
            if (papers[i].isEquivalentTo(m_offer.usualPaper.value(printer)))
                current = i;
    m_papers->setCurrentIndex(qMax(current, 0));
}

QPageSize PrintSetupDialog::shownPaper() const
{
    // Rows were added in list order, so the box's index is also the list's. An empty box has index
    // -1 and gives an invalid QPageSize.
    const QList<QPageSize> papers = m_offer.papers.value(m_shownPrinter);
    const int paper = m_papers->currentIndex();
    return paper >= 0 && paper < papers.size() ? papers[paper] : QPageSize();
}

PrintSetupChoice PrintSetupDialog::choice() const
{
    return {m_shownPrinter, shownPaper(),
        m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait};
}
