#include "appearance/aboutbox.h"
#include "appearance/help.h"
#include "appearance/programicon.h"
#include "dialogs/helppage.h"
#include "dialogs/helpwindow.h"
#include "editing/changewatcher.h"
#include "files/pathtext.h"
#include "fixture.h"
#include "shell/notes.h"
#include "shell/windowgeometry.h"
#include "widgets/helptarget.h"
#include "widgets/helpview.h"
#include "widgets/textview.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs inspect on the About box once it is shown modally and has had its
// queued keys, then clicks OK.
void whileAboutBoxOpen(const std::function<void(AboutBox &)> &inspect)
{
    // inspect is copied into the lambda because this function returns at once, long before the
    // timer fires. What the tests capture by reference still lives by then, since showAbout() has
    // not returned yet.
    QTimer::singleShot(50, qApp, [inspect] {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        if (!box) {
            // qFail only records the failure and does not leave the function, hence the return:
            // there is no box to inspect or to click.
            QTest::qFail("no About box open", __FILE__, __LINE__);
            return;
        }
        // A failing QCOMPARE or QVERIFY in inspect returns from inspect alone, so the click below
        // still comes and ends the modal loop. Without it a failed check would leave the test
        // hanging.
        inspect(*box);
        QTest::mouseClick(box->okButton, Qt::LeftButton);
    });
}

// The help as a reader sees it: the HTML goes through a HelpView, so tags are gone and entities
// resolved before the tests search it. A file that can't be opened gives an empty string, which
// callers check first, as a search in it would only report missing words.
QString helpFileText()
{
    const QString path = QFINDTESTDATA("../resources/scriblet.hlp");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    HelpView view;
    view.showHtml(QString::fromUtf8(f.readAll()));
    return view.toPlainText();
}

// The contents list of the help file: its topics' titles in order.
QStringList helpTopics()
{
    QFile file(QFINDTESTDATA("../resources/scriblet.hlp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    QStringList topics;
    // Takes just entries written exactly as <li><a href="#name">Title</a></li>; an entry such as
    // <li><a href="#keys">Keys</a></li> gives "Keys". The lazy (.*?) stops at the first closing
    // tag, so entries sharing a line stay apart. Titles come out as raw HTML, with entities not
    // decoded.
    for (const auto &match :
        QRegularExpression(QStringLiteral("<li><a href=\"#\\w+\">(.*?)</a></li>")).globalMatch(html))
        topics << match.captured(1);
    return topics;
}

// The help the window opened, as the help window shows it, laid out in a
// narrow window.
void showOpenedHelp(const Fixture &f, HelpWindow &window)
{
    HelpPage page = f.help.page;
    page.file = QFINDTESTDATA("../resources/scriblet.hlp");
    window.resize(320, 480);
    window.showContents(page);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Whether the text from position on, length characters, lies on one line
// of the view's layout.
bool onOneLine(const QTextDocument &document, int position, int length)
{
    const QTextBlock block = document.findBlock(position);
    const QTextBlock last = document.findBlock(position + length - 1);
    if (block != last)
        return false;
    // Lays the block out, as showing it would.
    document.documentLayout()->blockBoundingRect(block);
    const int start = position - block.position();
    const QTextLine first = block.layout()->lineForTextPosition(start);
    return first.isValid()
        && first.lineNumber() == block.layout()->lineForTextPosition(start + length - 1).lineNumber();
}

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT
private slots:
    // The program's icon is decoded once the window has been drawn, and then
    // serves every window in all three sizes.
    void programIconComesAfterTheFirstPaint()
    {
        const QIcon before = QGuiApplication::windowIcon();
        QGuiApplication::setWindowIcon(QIcon());
        QWidget window;
        setProgramIconAfterFirstPaint(window);
        QCoreApplication::processEvents();
        QVERIFY(QGuiApplication::windowIcon().isNull());
        window.show();
        QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
        QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        QGuiApplication::setWindowIcon(before);
    }

    void helpContentsMinimisesAndShowsHelpFile()
    {
        Fixture f;
        f.writeSettings({}); // not a first run, which opens the help by itself
        f.start();
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Normal);
        QTest::keyClick(&f.view(), Qt::Key_F1);
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised);
        QCOMPARE(f.help.shown, QStringList{f.path(".hlp")});
        QVERIFY(f.help.open);
    }

    // The reader closing the help brings the window back as it was, with
    // the focus in the text.
    void readerClosingHelpBringsWindowBack_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("normal") << 0;
        QTest::newRow("maximised") << 2;
    }
    void readerClosingHelpBringsWindowBack()
    {
        QFETCH(int, state);
        Fixture f;
        f.writeSettings({});
        f.start();
        f.parts().geometry().setState(WindowGeometry::State(state));
        QCoreApplication::processEvents();
        QTest::keyClick(&f.view(), Qt::Key_F1);
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised);
        QVERIFY(f.help.closedByReader);
        f.help.closedByReader();
        QTRY_COMPARE(f.parts().geometry().state(), WindowGeometry::State(state));
        QTRY_VERIFY(f.view().hasFocus());
    }

    // The help names this program's own folders and files, each path on a
    // line of its own that does not wrap, and its commands name the data
    // and settings files by their whole paths, so that they work from any
    // folder.
    void helpNamesThisProgramsFolders()
    {
        Fixture f;
        f.writeSettings({});
        f.start();
        QTest::keyClick(&f.view(), Qt::Key_F1);
        HelpWindow window;
        showOpenedHelp(f, window);
        const QTextDocument &document = *window.view().document();
        const QString text = document.toPlainText();
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\{[a-z-]+\\}"))), qPrintable(text));
        const QString data = f.path(".dat");
        const QStringList paths{QFileInfo(data).absolutePath(), data,
            f.parts().notes().file().versions().folder(), f.folders().state};
        for (const QString &path : paths) {
            QVERIFY2(text.contains(path), qPrintable(path));
            for (qsizetype at = text.indexOf(path); at >= 0; at = text.indexOf(path, at + 1))
                QVERIFY2(onOneLine(document, int(at), int(path.size())), qPrintable(path));
        }
        QStringList lines;
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines << line.trimmed();
        QVERIFY(lines.contains(QStringLiteral("mv %1 ~/Sync/notes.dat").arg(data)));
        QVERIFY(lines.contains(QStringLiteral("ln -s ~/Sync/notes.dat %1").arg(data)));
        QVERIFY(lines.contains(QStringLiteral("rm %1").arg(f.path(".ini"))));
    }

    // A path as one word of a shell command: a shell reads it back as the
    // same path, whatever it holds.
    void pathForShell_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("plain") << "/home/ann/.local/share/scriblet/scriblet.dat" << false;
        QTest::newRow("blank") << "/home/ann/My Notes/scriblet.dat" << true;
        QTest::newRow("quote") << "/home/ann/Ann's/scriblet.dat" << true;
        QTest::newRow("shell signs") << "/tmp/$(touch x);`id`&|*?~\\\"/scriblet.dat" << true;
        QTest::newRow("accented") << QStringLiteral("/home/zo\u00E9/scriblet.dat") << true;
    }
    void pathForShell()
    {
        QFETCH(QString, path);
        QFETCH(bool, quoted);
        const QString word = PathText::forShell(path);
        QCOMPARE(word.startsWith(QLatin1Char('\'')), quoted);
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + word});
        QVERIFY(shell.waitForFinished());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), path);
    }

    // The first run starts minimised, and there may be no task bar to
    // restore the window from: the help starts with a link that brings it
    // back. Help opened later has no such link.
    void firstRunHelpLeadsBackToTheNotepad()
    {
        Fixture f;
        QVERIFY(f.load());
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised);
        HelpWindow window;
        showOpenedHelp(f, window);
        HelpView &view = window.view();
        QCOMPARE(view.document()->firstBlock().text(), QStringLiteral("Show the notepad"));
        QTest::keyClick(&view, Qt::Key_Tab);
        QVERIFY(view.current());
        QCOMPARE(view.current()->href(), HelpPage::showNotepadHref());
        QTest::keyClick(&view, Qt::Key_Return);
        QTRY_COMPARE(f.parts().geometry().state(), WindowGeometry::Normal);

        f.parts().help().showContents();
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised);
        showOpenedHelp(f, window);
        QVERIFY(view.document()->firstBlock().text() != QStringLiteral("Show the notepad"));
    }

    void helpWindowEscapeClosesForReader()
    {
        HelpWindow window;
        QSignalSpy closed(&window, &HelpWindow::closedByReader);
        window.showContents(HelpPage{QFINDTESTDATA("../resources/scriblet.hlp"), {}, {}});
        QVERIFY(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(closed.count(), 1);
    }

    // Every contents entry is a link named by its topic, every topic a
    // heading; following a link puts the caret at the start of its heading.
    void helpWindowNamesLinksAndHeadings()
    {
        const QStringList topics = helpTopics();
        QVERIFY(topics.size() > 3);
        HelpWindow window;
        window.showContents(HelpPage{QFINDTESTDATA("../resources/scriblet.hlp"), {}, {}});
        QHash<QString, HelpTarget *> links;
        QStringList headings;
        for (HelpTarget *target : window.findChildren<HelpTarget *>()) {
            if (target->kind() == HelpTarget::Kind::Link)
                links.insert(target->accessibleName(), target);
            else
                headings << target->accessibleName();
        }
        for (const QString &topic : topics) {
            QVERIFY2(links.contains(topic), qPrintable(topic));
            QVERIFY2(headings.contains(topic), qPrintable(topic));
        }
        HelpTarget *last = links.value(topics.last());
        emit last->followed(last->href());
        QCOMPARE(window.view().textCursor().block().text(), topics.last());
        QCOMPARE(window.view().textCursor().positionInBlock(), 0);
    }

    // By keys: Tab makes the next link current, Shift+Tab the one before, the
    // caret at its start and nothing selected; Return on it puts the caret at
    // the start of its topic's heading, which is current then, and from where
    // Down reads on in the topic; Return elsewhere does nothing.
    void helpWindowLinksFollowByKeys()
    {
        const QStringList topics = helpTopics();
        QVERIFY(topics.size() > 3);
        HelpWindow window;
        window.showContents(HelpPage{QFINDTESTDATA("../resources/scriblet.hlp"), {}, {}});
        HelpView &view = window.view();
        const auto current
            = [&view] { return view.current() ? view.current()->accessibleName() : QString(); };
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(current(), topics.at(0));
        QCOMPARE(view.current()->kind(), HelpTarget::Kind::Link);
        QCOMPARE(view.textCursor().position(), view.current()->position());
        QVERIFY(!view.textCursor().hasSelection());
        QTest::keyClick(&view, Qt::Key_Tab);
        QTest::keyClick(&view, Qt::Key_Tab);
        QTest::keyClick(&view, Qt::Key_Backtab);
        QCOMPARE(current(), topics.at(1));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(current(), topics.at(1));
        QCOMPARE(view.current()->kind(), HelpTarget::Kind::Heading);
        QCOMPARE(view.textCursor().block().text(), topics.at(1));
        QCOMPARE(view.textCursor().positionInBlock(), 0);
        QVERIFY(view.textCursor().block().blockFormat().headingLevel() > 0);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(current(), QString());
        QCOMPARE(view.textCursor().block().previous().text(), topics.at(1));
        const int at = view.textCursor().position();
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(view.textCursor().position(), at);
        // Tab goes on from the caret: to the first link after it, or round
        // to the first of all.
        QString next = topics.at(0);
        for (HelpTarget *target : view.findChildren<HelpTarget *>()) {
            if (target->kind() == HelpTarget::Kind::Link && target->position() > at) {
                next = target->accessibleName();
                break;
            }
        }
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(current(), next);
    }

    // A click on a link follows it as Return does.
    void helpWindowLinkFollowsOnClick()
    {
        const QStringList topics = helpTopics();
        QVERIFY(topics.size() > 3);
        HelpWindow window;
        window.showContents(HelpPage{QFINDTESTDATA("../resources/scriblet.hlp"), {}, {}});
        HelpView &view = window.view();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = view.toPlainText();
        QTextCursor link(view.document());
        link.setPosition(int(text.indexOf(topics.last())) + 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(link).center());
        QCOMPARE(view.textCursor().block().text(), topics.last());
        QCOMPARE(view.textCursor().positionInBlock(), 0);
    }

    void everyExitClosesHelp_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("exit and save") << false;
        QTest::newRow("quick exit") << true;
    }
    void everyExitClosesHelp()
    {
        QFETCH(bool, quick);
        Fixture f;
        f.start();
        f.parts().help().showContents();
        QVERIFY(f.help.open);
        if (quick) {
            f.boxes.msgBoxAnswers = {MessageBox::IdYes};
            f.parts().menu().quickExitAction->trigger();
        } else {
            f.parts().menu().exitAction->trigger();
        }
        QVERIFY(f.ended);
        QVERIFY(!f.help.open);
        QCOMPARE(f.help.quits, 1);
    }

    void quickExitAnsweredNoKeepsHelp()
    {
        Fixture f;
        f.start();
        f.parts().help().showContents();
        f.boxes.msgBoxAnswers = {MessageBox::IdNo};
        f.parts().menu().quickExitAction->trigger();
        QVERIFY(!f.ended);
        QVERIFY(f.help.open);
    }

    void helpWindowShowsNoticeForMissingFile()
    {
        QTemporaryDir dir;
        HelpWindow window;
        window.showContents(HelpPage{dir.filePath(QStringLiteral("scriblet.hlp")), {}, {}});
        QVERIFY(window.isVisible());
        QVERIFY(window.view().toPlainText().contains(QStringLiteral("could not be opened")));
    }

    // The help file describes every menu command by its caption.
    void helpFileNamesEveryMenuCommand()
    {
        const QString help = helpFileText();
        QVERIFY(!help.isEmpty());
        Fixture f;
        f.start();
        QStringList missing;
        for (QAction *menu : f.window->menuBar()->actions())
            for (QAction *item : menu->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                QString caption = item->text().section(QLatin1Char('\t'), 0, 0);
                caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                    .remove(QLatin1Char('&'))
                    .replace(QLatin1Char('\x01'), QLatin1Char('&'));
                caption.remove(QStringLiteral("...")).remove(QStringLiteral("…"));
                caption = caption.trimmed();
                if (!help.contains(caption))
                    missing << caption;
            }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        for (const char *topic : {"scriblet.dat", "scriblet.bak", "scriblet.ini", "~/.local/share/scriblet",
                 "twelfth minute", "never reads the backup", "~/.local/share/scriblet/versions/",
                 "~/.local/state/scriblet/", "copy the version's file over", "start Scriblet again"})
            QVERIFY2(help.contains(QLatin1String(topic)), topic);
        // Getting an earlier text back starts with the dialog; the folders come after.
        const QString recover = help.section(QStringLiteral("Getting an earlier text back\n"), 2);
        QVERIFY(recover.indexOf(QStringLiteral("File, Earlier Texts")) >= 0);
        QVERIFY(recover.indexOf(QStringLiteral("File, Earlier Texts"))
            < recover.indexOf(QStringLiteral("~/.local/share/scriblet/versions/")));
    }

    // Most window managers keep Alt+Space for their own menu: wherever the
    // help names it for the window menu, Alt+Minus comes first and Alt+Space
    // is given for where the window manager leaves it.
    void helpNamesAltMinusFirstForWindowMenu()
    {
        const QString help = helpFileText();
        QVERIFY(!help.isEmpty());
        const QString space = QStringLiteral("Alt+Space"), minus = QStringLiteral("Alt+Minus");
        int mentions = 0;
        // Plain text has one line per block, so the order of the two keys is judged within a
        // paragraph or table cell, not across the whole help. Only the first Alt+Space in a block
        // is measured.
        for (const QString &block : help.split(QLatin1Char('\n'))) {
            const qsizetype at = block.indexOf(space);
            if (at < 0)
                continue;
            ++mentions;
            const qsizetype minusAt = block.indexOf(minus);
            QVERIFY2(minusAt >= 0 && minusAt < at, qPrintable(block));
            QVERIFY2(block.mid(at).contains(QStringLiteral("where the window manager leaves it")),
                qPrintable(block));
        }
        QVERIFY(mentions >= 2); // the window menu topic and the key table
    }

    void aboutBoxLayout_data()
    {
        QTest::addColumn<int>("twipsPerPixel");
        QTest::newRow("96 dpi") << 15;
        QTest::newRow("120 dpi") << 12;
    }
    void aboutBoxLayout()
    {
        QFETCH(int, twipsPerPixel);
        Fixture f;
        f.screens.twipsPerPixel = twipsPerPixel;
        f.start();
        bool seen = false;
        whileAboutBoxOpen([&](AboutBox &box) {
            seen = true;
            QCOMPARE(box.windowTitle(), QStringLiteral("About  Scriblet  2.0      "));
            const QSize size(qRound(3276.0 / twipsPerPixel), qRound(2616.0 / twipsPerPixel));
            QCOMPARE(box.size(), size);
            QCOMPARE(box.minimumSize(), size);
            QCOMPARE(box.maximumSize(), size);
            const QSize screen = f.screens.screenPixels * twipsPerPixel;
            QCOMPARE(box.pos(),
                QPoint(qRound((screen.width() - 3276) / 2 / double(twipsPerPixel)),
                    qRound((screen.height() - 2616) / 2 / double(twipsPerPixel))));
            const Qt::WindowFlags flags = box.windowFlags();
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
            QVERIFY(flags.testFlag(Qt::WindowTitleHint));
            QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
            QCOMPARE(box.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
            QCOMPARE(box.okButton->text(), QStringLiteral(" &OK"));
            QCOMPARE(box.okButton->geometry(),
                QRect(qRound(1368.0 / twipsPerPixel), qRound(1992.0 / twipsPerPixel),
                    qRound(636.0 / twipsPerPixel), qRound(396.0 / twipsPerPixel)));
            QVERIFY(QRect(QPoint(0, 0), box.size()).contains(box.okButton->geometry()));
            QCOMPARE(box.nameLabel->text(), QStringLiteral("Scriblet"));
            QCOMPARE(box.nameLabel->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(box.nameLabel->font().pointSize(), 18);
            QVERIFY(box.nameLabel->font().bold());
            QCOMPARE(box.nameLabel->palette().color(QPalette::WindowText), QColor(0, 0, 192));
            QVERIFY(box.nameLabel->width() >= box.nameLabel->sizeHint().width());
            QVERIFY(box.nameLabel->geometry().right() < box.width());
            QVERIFY(!box.iconLabel->pixmap().isNull());
            for (QLabel *label : {box.versionLabel, box.purposeLabel, box.aboveLabel, box.helpLabel}) {
                QVERIFY(!label->text().isEmpty());
                QCOMPARE(label->alignment(), Qt::AlignCenter);
            }
        });
        f.parts().help().showAbout();
        QVERIFY(seen);
    }

    // The main window leaves the topmost band while the box is open and is
    // back in it afterwards, in the same place, size and state.
    void aboutBoxTopmostAndMainWindowRestored_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("normal") << 0;
        QTest::newRow("maximised") << 2;
    }
    void aboutBoxTopmostAndMainWindowRestored()
    {
        QFETCH(int, state);
        Fixture f;
        MainWindow &w = f.start();
        f.parts().geometry().setState(WindowGeometry::State(state));
        QCoreApplication::processEvents();
        QVERIFY(w.isTopmost());
        const QRect geometry = w.geometry();
        const QString text = f.view().text();
        bool seen = false;
        whileAboutBoxOpen([&](AboutBox &box) {
            seen = true;
            QVERIFY(!w.isTopmost());
            QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(box.isModal());
        });
        f.parts().help().showAbout();
        QVERIFY(seen);
        QVERIFY(w.isTopmost());
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::State(state));
        QCOMPARE(w.geometry(), geometry);
        // The queued Tab went to the box, not into the text.
        QCOMPARE(f.keys.sentKeys, QStringList{QStringLiteral("{TAB}")});
        QCOMPARE(f.view().text(), text);
        QVERIFY(!f.parts().changes().isChanged());
        // The box is gone: the next About command makes a new one.
        QCoreApplication::processEvents();
        QVERIFY(w.findChildren<AboutBox *>().isEmpty());
    }

    // OK has the focus when the box opens and keeps it after the queued Tab:
    // it is the box's only tab stop.
    void aboutBoxFocusStaysOnOk()
    {
        Fixture f;
        f.start();
        bool seen = false;
        whileAboutBoxOpen([&](AboutBox &box) {
            seen = true;
            QCOMPARE(box.focusWidget(), box.okButton);
            QCOMPARE(QApplication::focusWidget(), box.okButton);
            for (QWidget *control : box.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                QCOMPARE(control->focusPolicy() != Qt::NoFocus, control == box.okButton);
        });
        f.parts().help().showAbout();
        QVERIFY(seen);
    }

    void escapeClosesAboutBoxLikeOk()
    {
        Fixture f;
        MainWindow &w = f.start();
        QTimer::singleShot(50, qApp, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        f.parts().help().showAbout();
        QVERIFY(w.isTopmost());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // F1 in the box ("Press F1 for its help.") closes it, then opens the
    // help as F1 in the window does: the window makes way for it.
    void f1InAboutBoxClosesItAndOpensHelp()
    {
        Fixture f;
        f.writeSettings({});
        f.start();
        QTimer::singleShot(50, qApp, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_F1);
        });
        f.parts().help().showAbout();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.help.shown, QStringList{f.path(".hlp")});
        QVERIFY(f.help.open);
        QCOMPARE(f.parts().geometry().state(), WindowGeometry::Minimised);
    }
};

// The .moc file is included here because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(HelpAboutTest)
#include "tst_helpabout.moc"
