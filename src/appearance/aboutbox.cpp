#include "appearance/aboutbox.h"

#include "appearance/programicon.h"
#include "platform/platform.h"
#include "platform/topmost.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int BoxWidth = 3276; // twips
constexpr int BoxHeight = 2616; // twips
const QColor LightGrey(0xC0, 0xC0, 0xC0);
const QColor DarkBlue(0x00, 0x00, 0xC0);

} // namespace

frmAboutMe::frmAboutMe(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmAboutMe"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About  Scriblet  2.0      "));
    setWindowIcon(programIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, LightGrey);
    setPalette(p);
    setAutoFillBackground(true);
    setFixedSize(qRound(double(BoxWidth) / m_platform.TwipsPerPixelX()),
        qRound(double(BoxHeight) / m_platform.TwipsPerPixelY()));
    createControls();
    Form_Load();
}

void frmAboutMe::place(QWidget *control, int left, int top, int width, int height)
{
    const double x = m_platform.TwipsPerPixelX(), y = m_platform.TwipsPerPixelY();
    control->setGeometry(qRound(left / x), qRound(top / y), qRound(width / x), qRound(height / y));
}

QLabel *frmAboutMe::createLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The controls are created in the order the eye reads the box, top to
// bottom: a screen reader reads them in that order.
void frmAboutMe::createControls()
{
    Picture1 = createLabel(QStringLiteral("Picture1"), QString());
    place(Picture1, 500, 192, 384, 384);
    Picture1->setPixmap(programIcon().pixmap(Picture1->size()));

    lblProgName = createLabel(QStringLiteral("lblProgName"), QStringLiteral("Scriblet"));
    place(lblProgName, 1056, 192, 1212, 492);
    QFont nameFont(QStringLiteral("MS Sans Serif"));
    nameFont.setPointSize(18);
    nameFont.setBold(true);
    lblProgName->setFont(nameFont);
    QPalette namePalette = lblProgName->palette();
    namePalette.setColor(QPalette::WindowText, DarkBlue);
    lblProgName->setPalette(namePalette);
    // Where the named font is not installed, its stand-in may be wider: the
    // name grows to the right rather than being cut off.
    const int needed = lblProgName->sizeHint().width();
    if (needed > lblProgName->width())
        lblProgName->resize(qMin(needed, width() - lblProgName->x()), lblProgName->height());

    Label1 = createLabel(QStringLiteral("Label1"), QString());
    place(Label1, 0, 768, 3252, 252);

    Label2 = createLabel(QStringLiteral("Label2"), QStringLiteral("A notepad that keeps"));
    place(Label2, 312, 1032, 2700, 252);
    QPalette blackText = Label2->palette();
    blackText.setColor(QPalette::WindowText, Qt::black);
    Label2->setPalette(blackText);

    Label3 = createLabel(QStringLiteral("Label3"), QStringLiteral("above all your windows."));
    place(Label3, 288, 1296, 2772, 252);

    Label4 = createLabel(QStringLiteral("Label4"), QStringLiteral("Press F1 for its help."));
    place(Label4, 288, 1560, 2772, 228);

    Command1 = new QPushButton(QStringLiteral(" &OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // A screen reader reads the name: the caption's leading blank is only
    // for the eye.
    Command1->setAccessibleName(QStringLiteral("OK"));
    Command1->setDefault(true);
    place(Command1, 1368, 1992, 636, 396);
    connect(Command1, &QPushButton::clicked, this, &frmAboutMe::Command1_Click);

    // Of the controls only OK takes the focus (the labels and the picture are
    // no tab stops), so it is first in the tab order and has the focus when
    // the box opens; the queued Tab of the About command leaves it there.
    Command1->setFocus();
}

void frmAboutMe::Form_Load()
{
    // 1.
    Label1->setText(QStringLiteral("Version 2.0 for the Linux desktop"));
    // 2.
    const QSize screen = m_platform.ScreenSizeTwips();
    const int left = (screen.width() - BoxWidth) / 2;
    const int top = (screen.height() - BoxHeight) / 2;
    move(qRound(double(left) / m_platform.TwipsPerPixelX()),
        qRound(double(top) / m_platform.TwipsPerPixelY()));
}

void frmAboutMe::SetTopmost(bool topmost)
{
    Topmost::set(*this, topmost);
}

void frmAboutMe::Command1_Click()
{
    // 1.
    hide();
    // 2.
    QCoreApplication::processEvents();
    // 3. The modal show returns; the box deletes itself.
    close();
}

void frmAboutMe::reject()
{
    Command1_Click();
}
