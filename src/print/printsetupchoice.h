#pragma once

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

/// Printer, paper and orientation, as Print Setup shows and returns them.
struct PrintSetupChoice {
    QString printer;
    QPageSize paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

/// What Print Setup offers, asked of the print system before the dialog
/// opens: the dialog itself never waits for the print service.
struct PrintSetupOffer {
    QStringList printers;
    QHash<QString, QList<QPageSize>> papers; ///< the paper sizes of each printer
    QHash<QString, QPageSize> usualPaper; ///< the paper each printer starts on
    PrintSetupChoice current; ///< what the dialog opens on
    /// Why no dialog can open ("" when it can): shown in the dialog's place.
    QString unavailable;
};
