#pragma once

#include "dialogs/earliertextsoffer.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

/// The Earlier Texts dialog: the list of earlier texts, the selected one
/// beside it, read-only, its lines marked "+ " where the window's text lacks
/// them and "− " where only the window's text has them, and Restore, Copy
/// and Close. Copy puts the selected text (or the part of it selected) on the
/// clipboard and leaves the dialog open; Restore closes it with restored().
class EarlierTextsDialog : public QDialog {
public:
    EarlierTextsDialog(const EarlierTextsOffer &offer, QWidget *parent);

    /// The entry Restore was chosen for; -1 when the dialog was closed.
    int restored() const { return m_restored; }
    /// The text Copy takes now: the part of the selected text that is
    /// selected, or all of it, without the marks and the lines it lacks.
    QString copiedText() const;

    /// The mark before each line.
    static QString gutter(ComparedLine::Mark mark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showEntry(int entry);
    void copy();

    const EarlierTextsOffer m_offer;
    ComparedLines m_lines; ///< of the entry shown
    int m_restored = -1;
    QListWidget *m_list;
    QPlainTextEdit *m_text;
    QPushButton *m_restore;
    QPushButton *m_copy;
};
