#pragma once

#include <QDialog>

class Platform;
class QLabel;
class QPushButton;

/// The About box: the program's icon and name, four lines about it, and OK.
/// It lives only while it is shown; its Load handler runs when it is created.
class frmAboutMe : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutMe(Platform &platform, QWidget *parent = nullptr);

    /// Puts the box into (true) or out of (false) the band of windows that
    /// stay above all others.
    void SetTopmost(bool topmost);

    // ---- controls, in creation order (the order they are read in) ----
    QLabel *Picture1 = nullptr;
    QLabel *lblProgName = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command1 = nullptr;

    void Form_Load();
    void Command1_Click();

protected:
    /// Escape and the window manager's close go the way of OK.
    void reject() override;

private:
    void createControls();
    /// A control placed at a rectangle in twips.
    void place(QWidget *control, int left, int top, int width, int height);
    QLabel *createLabel(const QString &name, const QString &text);

    Platform &m_platform;
};
