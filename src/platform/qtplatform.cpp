#include "platform/qtplatform.h"

#include "accessibility/colorgridaccessible.h"
#include "accessibility/comboboxaccessible.h"
#include "desktop/sendkeys.h"
#include "desktop/x11window.h"
#include "dialogs/dialogtweaks.h"
#include "dialogs/earliertextsdialog.h"
#include "dialogs/fontsizebox.h"
#include "dialogs/helpwindow.h"
#include "files/userfolders.h"
#include "print/printsetupdialog.h"
#include "values/colorvalue.h"
#include "values/linebreak.h"
#include "values/twips.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace DialogTweaks;

QtPlatform::QtPlatform()
    : CommonDialogs(static_cast<MessageBoxes &>(*this))
{
    // Qt's combo boxes and the color dialog's basic colors, as a screen
    // reader can read them.
    ComboBoxAccessible::install();
    ColorGridAccessible::install();
    QObject::connect(&m_runningCopy, &RunningCopy::comeBackAsked, &m_runningCopy,
        [this](quint32 userTime) { comeBack(userTime); });
}

QtPlatform::~QtPlatform()
{
    delete m_help;
}

void QtPlatform::preferX11()
{
    // A DISPLAY left over from an earlier X login (carried into the user's
    // session environment) names a server that is gone: then Wayland, as the
    // session is, rather than no start at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY") && X11Window::serverAnswers())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

Platform QtPlatform::platform()
{
    return Platform{*this, *this, *this, *this, *this, *this, *this, *this};
}

int QtPlatform::messageBox(const QString &text, int type, const QString &title)
{
    beforeBlocking();
    Centred<QMessageBox> box(ownerWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (MessageBox::icon(type)) {
    case MessageBox::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageBox::Question: box.setIcon(QMessageBox::Question); break;
    case MessageBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageBox::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QList<QPair<QAbstractButton *, int>> buttons;
    auto add = [&](QMessageBox::StandardButton b, int answer) { buttons.append({box.addButton(b), answer}); };
    switch (MessageBox::buttons(type)) {
    case MessageBox::OkCancel:
        add(QMessageBox::Ok, MessageBox::IdOk);
        add(QMessageBox::Cancel, MessageBox::IdCancel);
        break;
    case MessageBox::YesNo:
        add(QMessageBox::Yes, MessageBox::IdYes);
        add(QMessageBox::No, MessageBox::IdNo);
        break;
    default: add(QMessageBox::Ok, MessageBox::IdOk); break;
    }
    const int defaultIndex = (type & MessageBox::DefaultButton2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons[defaultIndex].first));
    // Escape answers with the last button (Cancel, No) or OK when alone.
    box.setEscapeButton(buttons.back().first);
    keepAbove(&box);
    box.exec();
    for (const auto &[button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return buttons.back().second;
}

QString QtPlatform::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    beforeBlocking();
    FixedInputDialog dialog(ownerWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(withLineFeeds(prompt));
    dialog.setTextValue(defaultText);
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtPlatform::beep()
{
    QApplication::beep();
}

void QtPlatform::sendKeys(const QString &keys, bool wait)
{
    SendKeys::deliver(SendKeys::focusTarget(ownerWindow()), SendKeys::parse(keys), wait);
}

QDateTime QtPlatform::now() const
{
    return QDateTime::currentDateTime();
}

QRect QtPlatform::monitorTwips() const
{
    return toTwips(QGuiApplication::primaryScreen()->geometry());
}

QRect QtPlatform::workAreaTwips() const
{
    return toTwips(QGuiApplication::primaryScreen()->availableGeometry());
}

QList<QRect> QtPlatform::workAreasTwips() const
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(toTwips(screen->availableGeometry()));
    return areas;
}

QRect QtPlatform::toTwips(const QRect &pixels) const
{
    const int x = twipsPerPixelX(), y = twipsPerPixelY();
    return QRect(pixels.x() * x, pixels.y() * y, pixels.width() * x, pixels.height() * y);
}

int QtPlatform::twipsPerPixelX() const
{
    return twipsPerPixel(screenOf(ownerWindow())->logicalDotsPerInchX());
}

int QtPlatform::twipsPerPixelY() const
{
    return twipsPerPixel(screenOf(ownerWindow())->logicalDotsPerInchY());
}

quint32 QtPlatform::osVersion() const
{
    return 0x5F03; // newer than Windows 3.1: version 3.95
}

int QtPlatform::freePercentFromMeminfo(const QByteArray &meminfo)
{
    auto field = [&](const QByteArray &name) -> double {
        const qsizetype at = meminfo.indexOf(name + ':');
        if (at < 0)
            return -1;
        const qsizetype end = meminfo.indexOf('\n', at);
        return meminfo.mid(at + name.size() + 1, end < 0 ? -1 : end - at - name.size() - 1)
            .trimmed()
            .split(' ')
            .value(0)
            .toDouble();
    };
    const double total = field("MemTotal"), available = field("MemAvailable");
    if (total <= 0 || available < 0)
        return 0;
    return qBound(0, int(available * 100 / total), 100);
}

int QtPlatform::freeResourcesPercent() const
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return freePercentFromMeminfo(f.readAll());
}

bool QtPlatform::anotherInstanceRunning(const QString &dataFilePath)
{
    m_notesKey = NotesKey::of(dataFilePath);
    if (!m_instance)
        m_instance.emplace(UserFolders::workingState().path);
    if (!m_instance->claim(m_notesKey))
        return true;
    // Later starts are heard once the window is up, from the event loop on.
    QTimer::singleShot(0, &m_runningCopy, [this] { m_runningCopy.listen(m_notesKey.meetingName()); });
    return false;
}

void QtPlatform::bringBackRunningCopy()
{
    // The user has just answered the message: the server's time now is the
    // time of that answer.
    RunningCopy::askToComeBack(m_notesKey.meetingName(), X11Window::serverTime());
}

void QtPlatform::whenAskedToComeBack(std::function<void()> comeBack)
{
    m_comeBack = std::move(comeBack);
}

void QtPlatform::comeBack(quint32 userTime)
{
    if (m_comeBack)
        m_comeBack();
    // The toolkit's own activation carries the time of this copy's last
    // input, older than the user's answer to the later start: the window
    // manager is asked again with the later start's time. The window in front
    // is the dialog open above the owner, if any (About, a message).
    QWidget *front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : ownerWindow();
    if (front)
        X11Window::activate(*front, userTime);
}

void QtPlatform::openHelp(const HelpPage &page, std::function<void()> closedByReader)
{
    if (!m_help) {
        m_help = new HelpWindow(ownerWindow());
        QObject::connect(m_help, &HelpWindow::closedByReader, m_help, [this] {
            // Not when the program closes the help itself (at its exit).
            if (!m_quittingHelp && m_helpClosedByReader)
                m_helpClosedByReader();
        });
    }
    m_helpClosedByReader = std::move(closedByReader);
    m_help->showContents(page);
}

void QtPlatform::quitHelp()
{
    if (!m_help)
        return;
    m_quittingHelp = true;
    m_help->close();
    m_quittingHelp = false;
}

bool QtPlatform::chooseFont(FontChoice &font)
{
    beforeBlocking();
    QFont start(font.name);
    if (font.size > 0)
        start.setPointSizeF(font.size);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    // The dialog can only select an installed family and style: start on the
    // ones the text is really shown in.
    const QFontInfo shown(start);
    const QString shownFamily = shown.family();
    start.setFamily(shownFamily);
    start.setStyleName(shown.styleName());
    // Qt's own dialog, so that its effects can be hidden; it lists every font.
    QFontDialog dialog(ownerWindow());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(start);
    // The size box shows and takes sizes with a fraction, as the text has them.
    const bool fractions = FontSizeBox::takeFractions(dialog, font.size);
    hideFontEffects(dialog);
    nameFontLists(dialog);
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    // A family the user left as the dialog showed it stays the one it stood in for.
    const QString name = chosen.family() == shownFamily ? font.name : chosen.family();
    const float size = fractions ? FontSizeBox::size(dialog).value_or(font.size) : float(chosen.pointSizeF());
    font = {name, size, chosen.bold(), chosen.italic()};
    return true;
}

bool QtPlatform::chooseColor(int &color)
{
    beforeBlocking();
    QColorDialog dialog(ownerWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(colorFromValue(color));
    showBasicColorsOnly(dialog);
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = colorValue(dialog.selectedColor());
    return true;
}

int QtPlatform::showEarlierTexts(const EarlierTextsOffer &offer)
{
    beforeBlocking();
    Centred<EarlierTextsDialog> dialog(offer, ownerWindow());
    keepAbove(&dialog);
    dialog.exec();
    return dialog.restored();
}

// The program's own dialog: Qt's print dialog asks the print system for
// its printers and their options inside its own widgets, on the window's
// thread and without a time limit.
bool QtPlatform::showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice)
{
    beforeBlocking();
    Centred<PrintSetupDialog> dialog(offer, ownerWindow());
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}
