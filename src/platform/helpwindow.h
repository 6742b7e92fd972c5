#pragma once

#include <QMainWindow>
#include <QPointer>

class HelpView;

/// The program's help window, titled "Scriblet Help": shows an HTML help
/// file in its text (HelpView). It stays above the window it helps with
/// (which stays above all others) while it is open, so that help can be read
/// beside it. Escape closes it.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    /// owner: the window helped with; the help window is not its child, so
    /// that it stays open when the owner is minimised.
    explicit HelpWindow(QWidget *owner = nullptr);
    /// Loads file (or a plain notice when it cannot be read) and shows the window.
    void showContents(const QString &file);
    /// The text it shows.
    HelpView &view() const { return *m_view; }

signals:
    /// The reader closed the window (Escape or the window manager's close).
    void closedByReader();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stayAboveOwner();

    HelpView *m_view;
    QPointer<QWidget> m_owner;
};
