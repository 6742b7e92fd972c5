#pragma once

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>

#include <functional>

struct HelpPage;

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
    /// Loads the page's file, filled in (or a plain notice when it cannot be
    /// read), and shows the window.
    void showContents(const HelpPage &page);
    /// The text it shows.
    HelpView &view() const { return *m_view; }

signals:
    /// The reader closed the window (Escape or the window manager's close).
    void closedByReader();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void stayAboveOwner();
    /// The owner came up, restored (or shown) or activated: the ways of
    /// getting above it are tried from the start.
    void comeUp(bool restored);
    /// Goes back above the owner a few times over the next moments.
    void checkSoon();

    HelpView *m_view;
    /// What the page's "Show the notepad" link runs, if it has one.
    std::function<void()> m_showNotepad;
    QPointer<QWidget> m_owner;
    /// Until then, the focus the window manager gives the raised help window
    /// goes to the owner, which came up.
    QDeadlineTimer m_focusBackUntil;
    /// The owner was restored (not activated to be typed in) and help is not
    /// above it yet.
    bool m_mayTakeFocus = false;
    bool m_focusHandedBack = false; ///< the owner's next activation is help's doing
    /// How many more changes of the window manager's stacking order, after
    /// the owner came up, help answers by going back above it (bounded: a
    /// window manager that keeps raising the owner is not fought forever).
    int m_stackingAnswers = 0;
    /// The ways of getting above the owner tried since it came up, each only
    /// once the one before left help below it.
    enum class Tried { Nothing, Restack, Raise, Activate };
    Tried m_tried = Tried::Nothing;
    QDeadlineTimer m_lastStep; ///< until then the last way tried is still being answered
};
