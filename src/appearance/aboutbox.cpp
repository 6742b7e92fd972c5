#include "appearance/aboutbox.h"

#include "appearance/programicon.h"
#include "desktop/topmost.h"
#include "dialogs/dialogframe.h"
#include "platform/screens.h"
#include "values/twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int BoxWidth = 3276; // twips
constexpr int BoxHeight = 2616; // twips
const QColor LightGrey(0xC0, 0xC0, 0xC0);
const QColor DarkBlue(0x00, 0x00, 0xC0);

} // namespace

AboutBox::AboutBox(const Screens &screens, QWidget *parent)
    : QDialog(parent)
    , m_screens(screens)
{
    DialogFrame::titleBarOnly(*this);
    setObjectName(QStringLiteral("aboutBox"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About  Scriblet  2.0      "));
    setWindowIcon(programIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, LightGrey);
    setPalette(p);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixels(BoxWidth, m_screens.twipsPerPixelX()),
        twipsToPixels(BoxHeight, m_screens.twipsPerPixelY()));
    createControls();
    fillInAndCentre();
}

void AboutBox::place(QWidget *control, int left, int top, int width, int height)
{
    const double x = m_screens.twipsPerPixelX(), y = m_screens.twipsPerPixelY();
    control->setGeometry(
        twipsToPixels(left, x), twipsToPixels(top, y), twipsToPixels(width, x), twipsToPixels(height, y));
}

QLabel *AboutBox::createLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The controls are created in the order the eye reads the box, top to
// bottom: a screen reader reads them in that order.
void AboutBox::createControls()
{
    iconLabel = createLabel(QStringLiteral("iconLabel"), QString());
    place(iconLabel, 500, 192, 384, 384);
    iconLabel->setPixmap(programIcon().pixmap(iconLabel->size()));

    nameLabel = createLabel(QStringLiteral("nameLabel"), QStringLiteral("Scriblet"));
    place(nameLabel, 1056, 192, 1212, 492);
    QFont nameFont(QStringLiteral("MS Sans Serif"));
    nameFont.setPointSize(18);
    nameFont.setBold(true);
    nameLabel->setFont(nameFont);
    QPalette namePalette = nameLabel->palette();
    namePalette.setColor(QPalette::WindowText, DarkBlue);
    nameLabel->setPalette(namePalette);
    // Where the named font is not installed, its stand-in may be wider: the
    // name grows to the right rather than being cut off.
    const int needed = nameLabel->sizeHint().width();
    if (needed > nameLabel->width())
        nameLabel->resize(qMin(needed, width() - nameLabel->x()), nameLabel->height());

    versionLabel = createLabel(QStringLiteral("versionLabel"), QString());
    place(versionLabel, 0, 768, 3252, 252);

    purposeLabel = createLabel(QStringLiteral("purposeLabel"), QStringLiteral("A notepad that keeps"));
    place(purposeLabel, 312, 1032, 2700, 252);
    QPalette blackText = purposeLabel->palette();
    blackText.setColor(QPalette::WindowText, Qt::black);
    purposeLabel->setPalette(blackText);

    aboveLabel = createLabel(QStringLiteral("aboveLabel"), QStringLiteral("above all your windows."));
    place(aboveLabel, 288, 1296, 2772, 252);

    helpLabel = createLabel(QStringLiteral("helpLabel"), QStringLiteral("Press F1 for its help."));
    place(helpLabel, 288, 1560, 2772, 228);

    okButton = new QPushButton(QStringLiteral(" &OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // A screen reader reads the name: the caption's leading blank is only
    // for the eye.
    okButton->setAccessibleName(QStringLiteral("OK"));
    okButton->setDefault(true);
    place(okButton, 1368, 1992, 636, 396);
    connect(okButton, &QPushButton::clicked, this, &AboutBox::onOk);

    // Of the controls only OK takes the focus (the labels and the picture are
    // no tab stops), so it is first in the tab order and has the focus when
    // the box opens; the queued Tab of the About command leaves it there.
    okButton->setFocus();
}

void AboutBox::fillInAndCentre()
{
    versionLabel->setText(QStringLiteral("Version 2.0 for the Linux desktop"));
    // Centred on the monitor.
    const QRect screen = m_screens.monitorTwips();
    const int left = screen.left() + (screen.width() - BoxWidth) / 2;
    const int top = screen.top() + (screen.height() - BoxHeight) / 2;
    move(twipsToPixels(left, m_screens.twipsPerPixelX()), twipsToPixels(top, m_screens.twipsPerPixelY()));
}

void AboutBox::setTopmost(bool topmost)
{
    Topmost::set(*this, topmost);
}

void AboutBox::onOk()
{
    // Hidden first, so the window below repaints before the box goes.
    hide();
    QCoreApplication::processEvents();
    // The modal show returns; the box deletes itself.
    close();
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // The box says "Press F1 for its help.": it goes, and the help opens as
    // F1 opens it in the window (a modal box left open would hold all input).
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        onOk();
        emit helpAsked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutBox::reject()
{
    onOk();
}

void AboutBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    // Once the window manager has finished minimising (it takes the modal
    // box's owner along), both come back as they were.
    QTimer::singleShot(0, this, [this] {
        for (QWidget *w : {parentWidget(), static_cast<QWidget *>(this)})
            if (w && w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        activateWindow();
    });
}
