#pragma once

#include <QTextBrowser>

/// The program's help window: shows an HTML help file.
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
};
