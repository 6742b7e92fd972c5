#include "platform/qtplatform.h"

#include "platform/helpwindow.h"
#include "platform/sendkeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>

namespace {

// Message boxes and dialogs stay above the main window, which is topmost,
// and keep a dialog's frame: a title and a close box, nothing to minimise.
void keepAbove(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

// The printer dialog as a setup dialog: printer, paper (Properties) and
// orientation (Options). With CUPS the dialog shows a page range even when
// the option is off, so that group goes here, with the odd/even page set.
class PrintSetupDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char *name : {"gbPrintRange", "pageSetCombo", "pageSetLabel"})
            if (auto *w = findChild<QWidget *>(QLatin1String(name)))
                w->hide();
    }
};

QScreen *screenOf(QWidget *w)
{
    return w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// The program sets no underline or strikeout: the font dialog offers none.
void hideFontEffects(QFontDialog &dialog)
{
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
        if (!group->findChildren<QCheckBox *>().isEmpty())
            group->hide();
}

// The colour dialog offers no way to define custom colours: no custom wells
// and no button that adds to them.
void hideCustomColours(QColorDialog &dialog)
{
    const QString addText = QColorDialog::tr("&Add to Custom Colors");
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == addText)
            button->hide();
    // The basic colours come first, the custom colours after them.
    QList<QWidget *> wells;
    for (QWidget *w : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->inherits("QWellArray"))
            wells.append(w);
    if (wells.size() < 2)
        return;
    QWidget *custom = wells.last();
    custom->hide();
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == custom)
            label->hide();
}

QColor toQColor(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform()
{
    delete m_help;
}

void QtPlatform::preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void QtPlatform::setOwnerWindow(QWidget *window)
{
    m_owner = window;
}

int QtPlatform::MsgBox(const QString &text, int type, const QString &title)
{
    QMessageBox box(m_owner);
    box.setWindowTitle(title);
    box.setText(text);
    switch (type & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case MsgBox::Question: box.setIcon(QMessageBox::Question); break;
    case MsgBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBox::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QList<QPair<QAbstractButton *, int>> buttons;
    auto add = [&](QMessageBox::StandardButton b, int answer) { buttons.append({box.addButton(b), answer}); };
    switch (type & 7) {
    case MsgBox::OkCancel:
        add(QMessageBox::Ok, MsgBox::IdOk);
        add(QMessageBox::Cancel, MsgBox::IdCancel);
        break;
    case MsgBox::YesNo:
        add(QMessageBox::Yes, MsgBox::IdYes);
        add(QMessageBox::No, MsgBox::IdNo);
        break;
    default: add(QMessageBox::Ok, MsgBox::IdOk); break;
    }
    const int defaultIndex = (type & MsgBox::DefaultButton2) && buttons.size() > 1 ? 1 : 0;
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

QString QtPlatform::InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(m_owner);
    dialog.setWindowTitle(title);
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    dialog.setLabelText(shown);
    dialog.setTextValue(defaultText);
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtPlatform::Beep()
{
    QApplication::beep();
}

void QtPlatform::SendKeys(const QString &keys, bool wait)
{
    SendKeys::deliver(SendKeys::focusTarget(m_owner), SendKeys::parse(keys), wait);
}

QDateTime QtPlatform::Now() const
{
    return QDateTime::currentDateTime();
}

QSize QtPlatform::ScreenSizeTwips() const
{
    const QSize px = screenOf(m_owner)->size();
    return QSize(px.width() * TwipsPerPixelX(), px.height() * TwipsPerPixelY());
}

int QtPlatform::TwipsPerPixelX() const
{
    return qMax(1, qRound(1440.0 / screenOf(m_owner)->logicalDotsPerInchX()));
}

int QtPlatform::TwipsPerPixelY() const
{
    return qMax(1, qRound(1440.0 / screenOf(m_owner)->logicalDotsPerInchY()));
}

quint32 QtPlatform::GetVersion() const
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

int QtPlatform::GetFreeSystemResources() const
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return freePercentFromMeminfo(f.readAll());
}

bool QtPlatform::AnotherInstanceRunning(const QString &programDirectory)
{
    return !m_instance.claim(programDirectory);
}

void QtPlatform::WinHelpContents(const QString &helpFile)
{
    if (!m_help) {
        m_help = new HelpWindow;
        QObject::connect(m_help, &HelpWindow::closedByReader, m_help, [this] { returnFromHelp(); });
    }
    m_help->showContents(helpFile);
}

void QtPlatform::returnFromHelp()
{
    // The reader goes back to the notes: the window the help minimised comes
    // back with the keyboard focus in it.
    if (m_quittingHelp || !m_owner)
        return;
    m_owner->setWindowState(m_owner->windowState() & ~Qt::WindowMinimized);
    m_owner->show();
    m_owner->raise();
    m_owner->activateWindow();
}

void QtPlatform::WinHelpQuit()
{
    if (!m_help)
        return;
    m_quittingHelp = true;
    m_help->close();
    m_quittingHelp = false;
}

bool QtPlatform::ChooseFont(FontChoice &font)
{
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
    QFontDialog dialog(m_owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(start);
    hideFontEffects(dialog);
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    // What the user left as the dialog showed it stays as it was: the family
    // it stood in for, and the fraction of a size it showed in whole points.
    const QString name = chosen.family() == shownFamily ? font.name : chosen.family();
    const float size
        = font.size > 0 && chosen.pointSize() == qRound(font.size) ? font.size : float(chosen.pointSizeF());
    font = {name, size, chosen.bold(), chosen.italic()};
    return true;
}

bool QtPlatform::ChooseColor(int &color)
{
    QColorDialog dialog(m_owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(toQColor(color));
    hideCustomColours(dialog);
    keepAbove(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor c = dialog.selectedColor();
    color = c.red() + 256 * c.green() + 65536 * c.blue();
    return true;
}

bool QtPlatform::PrintSetup(QPrinter &printer)
{
    PrintSetupDialog dialog(&printer, m_owner);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Paper and orientation stay; page range, selection, current page and
    // print to file go.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}
