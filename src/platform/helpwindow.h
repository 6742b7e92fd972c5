#pragma once

#include <QTextBrowser>

#include <QPointer>

/// The program's help window: shows an HTML help file. It stays above the
/// window it helps with (which stays above all others) while it is open, so
/// that help can be read beside it.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    /// owner: the window helped with; the help window is not its child, so
    /// that it stays open when the owner is minimised.
    explicit HelpWindow(QWidget *owner = nullptr);
    /// Loads file (or a plain notice when it cannot be read) and shows the window.
    void showContents(const QString &file);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stayAboveOwner();

    QPointer<QWidget> m_owner;
};
