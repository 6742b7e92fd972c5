#pragma once

#include "print/printsetupchoice.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

/// The Print Setup dialog: printer, paper and orientation, from what the
/// print system was asked beforehand. It never calls the print system
/// itself, so a print service that stops answering cannot hold it.
class PrintSetupDialog : public QDialog {
public:
    PrintSetupDialog(const PrintSetupOffer &offer, QWidget *parent);

    /// What the dialog shows now.
    PrintSetupChoice choice() const;

private:
    /// Fills the paper box with printer's papers, on wanted when it has it,
    /// else on the printer's usual paper.
    void showPapersOf(const QString &printer, const QPageSize &wanted);
    QPageSize shownPaper() const;

    const PrintSetupOffer m_offer;
    QString m_shownPrinter; ///< whose papers the paper box lists
    QComboBox *m_printers;
    QComboBox *m_papers;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
};
