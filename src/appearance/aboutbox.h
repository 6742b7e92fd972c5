#pragma once

#include <QDialog>

class Screens;
class QKeyEvent;
class QLabel;
class QPushButton;

/// The About box: the program's icon and name, four lines about it, and OK.
/// It lives only while it is shown, and is filled in and centred when it is
/// created.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(const Screens &screens, QWidget *parent = nullptr);

    /// Puts the box into (true) or out of (false) the band of windows that
    /// stay above all others.
    void setTopmost(bool topmost);

    // ---- controls, in creation order (the order they are read in) ----
    QLabel *iconLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *purposeLabel = nullptr;
    QLabel *aboveLabel = nullptr;
    QLabel *helpLabel = nullptr;
    QPushButton *okButton = nullptr;

    /// The version line, and the box centred on the monitor.
    void fillInAndCentre();
    void onOk();

signals:
    /// F1: the reader asked for the help; the box closes first.
    void helpAsked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    /// Escape and the window manager's close go the way of OK.
    void reject() override;
    /// The box has no minimise; a window manager that offers one anyway gets
    /// the box and its owner restored at once.
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    /// A control placed at a rectangle in twips.
    void place(QWidget *control, int left, int top, int width, int height);
    QLabel *createLabel(const QString &name, const QString &text);

    const Screens &m_screens;
};
