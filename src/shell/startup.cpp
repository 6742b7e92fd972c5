#include "shell/frmscriblet.h"

#include "platform/atomicfile.h"
#include "platform/numbertext.h"
#include "platform/platform.h"
#include "platform/regularfile.h"
#include "platform/textview.h"
#include "store/kepttext.h"
#include "store/settings.h"
#include "store/welcometext.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

const QString AppTitle = QStringLiteral("Scriblet");

QString programFilePath(const QString &directory, const QString &name, const char *extension)
{
    const QString separator = directory.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return directory + separator + name + QLatin1String(extension);
}

/// Copies the data and settings files found in a folder the program cannot
/// write into its own folder, where they are used and saved from then on.
/// Nothing is copied once the own folder holds notes. False when there was
/// nothing to take over.
bool takeOverNotes(const ProgramLocation &location, const QString &dataFilePath, const QString &iniFilePath)
{
    const QString notes = programFilePath(location.readOnlyNotesDirectory, location.name, ".dat");
    if (location.readOnlyNotesDirectory.isEmpty() || QFileInfo::exists(dataFilePath)
        || !QFileInfo(notes).isFile())
        return false;
    // A settings file is a few hundred bytes and a data file loads up to
    // 32000: one above that (up to the limit) is copied as it is, so that the
    // load refuses it as usual.
    constexpr qint64 limit = 1 << 20;
    const QString settings = programFilePath(location.readOnlyNotesDirectory, location.name, ".ini");
    if (QFileInfo(settings).isFile() && !QFileInfo::exists(iniFilePath))
        AtomicFile::write(iniFilePath, RegularFile::read(settings, limit));
    AtomicFile::write(dataFilePath, RegularFile::read(notes, limit));
    return true;
}

} // namespace

bool frmScriblet::Form_Load()
{
    // 1. Every step below reports its failure and startup goes on.
    // 2.
    CrLf = QStringLiteral("\r\n");
    // 3.
    ReportAndContinue([&] { WinMinorVersion = int((m_platform.GetVersion() & 0xFFFF) / 256); });
    // 4.
    if (WinMinorVersion == 95) {
        MsgTitle = QStringLiteral("     ") + AppTitle;
        DefaultBackColor = QStringLiteral("8454143");
    } else {
        MsgTitle = AppTitle + QStringLiteral("        ");
        DefaultBackColor = QStringLiteral("16776960");
    }
    // 5.
    if (m_platform.AnotherInstanceRunning(programFilePath(m_location.directory, m_location.name, ".dat"))) {
        m_platform.Beep();
        SetTopmost(true);
        m_platform.MsgBox(AppTitle + QStringLiteral(" is already running."), MsgBox::Exclamation, MsgTitle);
        return false;
    }
    // 6.
    ReportAndContinue([&] {
        const int screenPixels = m_platform.ScreenSizeTwips().width() / m_platform.TwipsPerPixelX();
        StatusGap = screenPixels > 750 ? 8 : 5;
    });
    // 7.
    DataFilePath = programFilePath(m_location.directory, m_location.name, ".dat");
    BackupFilePath = programFilePath(m_location.directory, m_location.name, ".bak");
    IniFilePath = programFilePath(m_location.directory, m_location.name, ".ini");
    HelpFilePath = programFilePath(m_location.helpDirectory, m_location.name, ".hlp");
    *m_settings = Settings(IniFilePath);
    m_noticeKey = KeptText::noticeKey(m_location.directory);
    // This copy owns the directory now: a write of a killed copy is finished
    // or undone.
    for (const QString &path : {DataFilePath, BackupFilePath, IniFilePath})
        AtomicFile::recoverInterruptedWrite(path);
    // Notes beside a program whose folder cannot be written are used, and
    // the user is told where they are kept now.
    ReportAndContinue([&] {
        if (takeOverNotes(m_location, DataFilePath, IniFilePath))
            m_platform.MsgBox(QStringLiteral("The folder %1 cannot be written, so the notes found there are "
                                             "kept in %2 from now on.")
                                  .arg(m_location.readOnlyNotesDirectory, m_location.directory),
                MsgBox::Information, MsgTitle);
    });
    ReportAndContinue([&] { m_settings->check(); });
    // 8. The help file is HelpFilePath; F1 is the shortcut of Help Contents.
    // 9.
    ActiveView = 0;
    TextChanged = false;
    PrintSelection = false;
    // 10.
    for (TextView *view : Text1)
        ReportAndContinue([&] { view->setText(WelcomeText()); });
    // 11.
    ReportAndContinue([&] {
        mnuWordWrap->setChecked(m_settings->readFlag(Settings::WordWrap, false));
        ActiveView = mnuWordWrap->isChecked() ? 1 : 0;
        mnuWordWrap->setData(ActiveView == 1 ? QStringLiteral("On ") : QStringLiteral("Off"));
        Text1[1]->setVisible(ActiveView == 1);
        Text1[0]->setVisible(ActiveView == 0);
    });
    // 12.
    if (!LoadDataFile())
        return false;
    ShowKeptTextNotices();
    // 13.
    const QSize screen = m_platform.ScreenSizeTwips();
    ReportAndContinue([&] { setHeight(m_settings->readInt(Settings::Height, 3 * screen.height() / 4)); });
    ReportAndContinue([&] { setWidth(m_settings->readInt(Settings::Width, 4 * screen.width() / 5)); });
    // 14.
    TextView *view = activeView();
    ReportAndContinue([&] {
        view->setFontName(m_settings->readText(
            Settings::FontName, QStringLiteral("MS Sans Serif"), Settings::FontNameBuffer));
    });
    ReportAndContinue([&] {
        view->setFontSize(float(m_settings->readNumber(Settings::FontSize, QStringLiteral("9.75"))));
    });
    ReportAndContinue([&] { view->setFontBold(m_settings->readFlag(Settings::FontBold, true)); });
    ReportAndContinue([&] { view->setFontItalic(m_settings->readFlag(Settings::FontItalic, false)); });
    ReportAndContinue([&] {
        view->setForeColor(
            NumberText::toLong(m_settings->readNumber(Settings::Forecolor, QStringLiteral("0"))));
    });
    ReportAndContinue([&] {
        view->setBackColor(NumberText::toLong(m_settings->readNumber(Settings::Backcolor, DefaultBackColor)));
    });
    ReportAndContinue([&] { setBackColor(view->BackColor()); });
    // 15.
    ReportAndContinue(
        [&] { mnuLeftJustify->setChecked(m_settings->readFlag(Settings::LeftJustify, false)); });
    // 16.
    ReportAndContinue([&] { PrintLines = m_settings->readInt(Settings::PrntLines, 0); });
    // 17.
    ReportAndContinue([&] { ApplyStartupGeometry(); });
    // 18.
    InsertMode = true;
    // 19.
    if (!m_settings->exists())
        ShowHelpContents();
    // 20.
    Command1->setText(QStringLiteral("Insert"));
    // 21.
    FindingNext = false;
    // 22.
    Timer1->setInterval(1000);
    Timer1->start();
    MinuteCount = 0;
    // 23.
    systemMenu->actions().at(6)->setText(QStringLiteral("&Close && Save"));
    // 24.
    return true;
}
