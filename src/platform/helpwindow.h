#pragma once

#include <QList>
#include <QTextBrowser>

class HelpTarget;

/// The program's help window: shows an HTML help file. Its links and
/// headings are there for a screen reader by name; Tab names the link it
/// moves to, a link followed puts the caret at its target, Escape closes.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    /// Loads file (or a plain notice when it cannot be read) and shows the window.
    void showContents(const QString &file);

signals:
    /// The reader closed the window (Escape or the window manager's close).
    void closedByReader();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createTargets();
    void follow(const QString &href);
    void markCurrentLink();

    QList<HelpTarget *> m_targets;
};
