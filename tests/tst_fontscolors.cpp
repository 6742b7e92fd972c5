/*
 * Runs the font and color commands of a started window and checks what reaches the view, the
 * window, the status line, the lines-per-page count and the stored settings. Answers are queued in
 * dialogs.fontAnswers and dialogs.colorAnswers before the command runs, with std::nullopt for
 * Cancel; dialogs.fontDialogs and dialogs.colorDialogs record the value that a dialog opened on.
 * Settings must be written before start() to take effect. Colors are integers with red in the
 * lowest byte.
 */
#include "appearance/fontsandcolors.h"
#include "appearance/wordwrap.h"
#include "fixture.h"
#include "printing/linesperpage.h"
#include "shell/statuspanel.h"
#include "values/numbertext.h"
#include "widgets/textview.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

namespace {

// Holds what the view reports, which can differ in size from what was asked for, so comparisons of
// two such values are about the font in use.
FontChoice fontOf(const TextView &view)
{
    return {view.fontName(), view.fontSize(), view.fontBold(), view.fontItalic()};
}

// Renders the widget into an image and reads one pixel, so it sees what is painted and not what a
// property claims. The point counts image pixels, which equal widget coordinates at a device pixel
// ratio of 1.
QColor pixelOf(QWidget *widget, const QPoint &at)
{
    return widget->grab().toImage().pixelColor(at);
}

} // namespace

class FontsColorsTest : public QObject {
    Q_OBJECT
private slots:
    // The printer's lines per page follow the font size the view reports.
    void fontCommandResetsCountOnlyOnSizeChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reset");
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("same size, other face") << "face" << false;
        QTest::newRow("bold only") << "bold" << false;
        QTest::newRow("italic only") << "italic" << false;
        QTest::newRow("larger") << "larger" << true;
        QTest::newRow("smaller") << "smaller" << true;
    }
    // The answer starts as a copy of the current font and changes at most one field, so a reset
    // can be traced to that field alone. The count starts at 40 to be distinguishable from the 0
    // of a reset.
    void fontCommandResetsCountOnlyOnSizeChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, reset);
        Fixture f;
        // Positive numbers are stored with a leading blank, which the comparisons with stored text
        // below must include.
        f.writeSettings({QStringLiteral("FontName=DejaVu Sans"), QStringLiteral("FontSize= 12"),
            QStringLiteral("PrntLines= 40")});
        f.start();
        QCOMPARE(f.parts().linesPerPage().count(), 40);
        const FontChoice before = fontOf(f.view());
        std::optional<FontChoice> answer = before;
        // An empty optional is the cancelled dialog; the branch on it further down then expects
        // the old font in full.
        if (change == "cancel")
            answer.reset();
        else if (change == "face")
            answer->name = QStringLiteral("DejaVu Serif");
        else if (change == "bold")
            answer->bold = !before.bold;
        else if (change == "italic")
            answer->italic = !before.italic;
        else if (change == "larger")
            answer->size = 20;
        else if (change == "smaller")
            answer->size = 8;
        f.dialogs.fontAnswers = {answer};

        f.parts().fontsAndColors().chooseFont();

        // The dialog started on the view's font.
        QCOMPARE(f.dialogs.fontDialogs.size(), 1);
        QCOMPARE(f.dialogs.fontDialogs[0].name, before.name);
        QCOMPARE(f.dialogs.fontDialogs[0].size, before.size);
        QCOMPARE(f.dialogs.fontDialogs[0].bold, before.bold);
        QCOMPARE(f.dialogs.fontDialogs[0].italic, before.italic);
        const FontChoice after = fontOf(f.view());
        // The size is left out here because the view may draw another size than the one chosen;
        // the comparison of sizes below covers it.
        if (answer) {
            QCOMPARE(after.name, answer->name);
            QCOMPARE(after.bold, answer->bold);
            QCOMPARE(after.italic, answer->italic);
        } else {
            QCOMPARE(after.name, before.name);
            QCOMPARE(after.size, before.size);
            QCOMPARE(after.bold, before.bold);
            QCOMPARE(after.italic, before.italic);
        }
        // Checks the row itself as well: "larger" and "smaller" must really change the reported
        // size, or the reset expected next would mean nothing.
        QCOMPARE(after.size != before.size, reset);
        QCOMPARE(f.parts().linesPerPage().count(), reset ? 0 : 40);
        // Nothing is stored unless the count is reset.
        QCOMPARE(f.storedSetting(QStringLiteral("PrntLines")),
            reset ? QStringLiteral(" 0") : QStringLiteral(" 40"));
        QVERIFY(f.view().hasFocus());
    }

    // The count belongs to the size in use just before the command, not to the one at the start:
    // going from 20 back to the original size resets it again, although 40 was once right for that
    // size.
    void sizeChangedBackResetsAgain()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("FontName=DejaVu Sans"), QStringLiteral("FontSize= 12"),
            QStringLiteral("PrntLines= 40")});
        f.start();
        const FontChoice original = fontOf(f.view());
        FontChoice larger = original;
        larger.size = 20;
        // Taken in order, one for each chooseFont() call.
        f.dialogs.fontAnswers = {larger, original};

        f.parts().fontsAndColors().chooseFont();
        QCOMPARE(f.parts().linesPerPage().count(), 0);
        f.parts().linesPerPage().setCount(40); // a print measured the count for the larger font
        f.parts().fontsAndColors().chooseFont();
        QCOMPARE(f.view().fontSize(), original.size);
        QCOMPARE(f.parts().linesPerPage().count(), 0);
        QCOMPARE(f.storedSetting(QStringLiteral("PrntLines")), QStringLiteral(" 0"));
    }

    void statusLineShowsNewFontAtOnce()
    {
        Fixture f;
        f.start();
        f.dialogs.fontAnswers = {FontChoice{QStringLiteral("DejaVu Serif"), 15, false, true}};
        f.parts().fontsAndColors().chooseFont();
        // Built from the view's own values, not from the 15 asked for, so the test holds if the
        // size is drawn differently. The number brings its own leading blank, which makes two
        // blanks after the name.
        const QString expected
            = f.view().fontName() + QLatin1Char(' ') + NumberText::fromSingle(f.view().fontSize());
        QCOMPARE(f.view().fontName(), QStringLiteral("DejaVu Serif"));
        QVERIFY2(
            f.parts().statusPanel().text().startsWith(expected), qPrintable(f.parts().statusPanel().text()));
    }

    // A size the screen cannot draw as typed is drawn in whole pixels (at
    // 96 dots an inch 7.8 points are drawn in 10 pixels, 7.5 points): the
    // status line shows the size drawn, the settings keep it, and the next
    // font dialog opens on it.
    void snappedSizeShownAndKeptAsDrawn_data()
    {
        // The drawn size is the typed one rounded to whole pixels and turned back into points. At
        // 96 dots an inch 12.5 points are 16.67 pixels, drawn in 17, which is 12.75 points; 9.75
        // points are exactly 13 pixels and stay as they are. The rows hold only at that
        // resolution.
        QTest::addColumn<float>("typed");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("7.8 drawn 7.5") << 7.8f << " 7.5";
        QTest::newRow("12.5 drawn 12.75") << 12.5f << " 12.75";
        QTest::newRow("9.75 drawn as typed") << 9.75f << " 9.75";
    }
    void snappedSizeShownAndKeptAsDrawn()
    {
        QFETCH(float, typed);
        QFETCH(QString, drawn);
        Fixture f;
        f.start();
        f.dialogs.fontAnswers = {FontChoice{QStringLiteral("DejaVu Sans"), typed, false, false}};
        f.parts().fontsAndColors().chooseFont();
        const QString status = f.parts().statusPanel().text();
        // The blank at the end closes the number, so a longer one that merely begins with the same
        // digits does not pass.
        QVERIFY2(
            status.startsWith(QStringLiteral("DejaVu Sans ") + drawn + QLatin1Char(' ')), qPrintable(status));
        // This dialog is opened only to record the size it starts on; cancelling it leaves the
        // font alone.
        f.dialogs.fontAnswers = {std::nullopt};
        f.parts().fontsAndColors().chooseFont();
        QCOMPARE(NumberText::fromSingle(f.dialogs.fontDialogs.last().size), drawn);
        QVERIFY(f.window->close());
        QCOMPARE(f.storedSetting(QStringLiteral("FontSize")), drawn);
    }

    // Only the active view changes; the other one takes font and colors at
    // the next word-wrap switch.
    void commandsChangeActiveViewOnlyUntilSwitch()
    {
        Fixture f;
        MainWindow &w = f.start();
        // The views have the indexes 0 and 1, so 1 minus the active index is the other one. The
        // pointer is kept across the switch, after which the same view must be the active one.
        TextView *hidden = f.parts().views()[1 - f.parts().views().activeIndex()];
        const int hiddenBack = hidden->backColor();
        f.dialogs.fontAnswers = {FontChoice{QStringLiteral("DejaVu Serif"), 14, true, false}};
        // Background first, then text color, matching the order of the calls below.
        f.dialogs.colorAnswers = {0x203040, 0x00FF80};
        f.parts().fontsAndColors().chooseFont();
        f.parts().fontsAndColors().chooseBackColor();
        f.parts().fontsAndColors().chooseForeColor();
        QCOMPARE(hidden->backColor(), hiddenBack);
        QVERIFY(hidden->fontName() != QStringLiteral("DejaVu Serif"));

        f.parts().wordWrap().toggleWordWrap();
        // The switch must have brought up the view that was hidden; the checks after it then show
        // that it took over the font and both colors.
        QCOMPARE(&f.parts().views().active(), hidden);
        QCOMPARE(hidden->fontName(), QStringLiteral("DejaVu Serif"));
        QVERIFY(hidden->fontBold());
        QCOMPARE(hidden->backColor(), 0x203040);
        QCOMPARE(hidden->foreColor(), 0x00FF80);
        QCOMPARE(w.backColor(), 0x203040);
    }

    // The strip left of the view shows the window's background: it must
    // match the view's after a background change.
    void backgroundColorsViewWindowAndStrip()
    {
        Fixture f;
        // With left justification off the view does not start at the window's left edge, which
        // gives the strip to look at. 16777215 is 0xFFFFFF, the white that the dialog must open
        // on.
        f.writeSettings({QStringLiteral("LeftJustify= 0"), QStringLiteral("Backcolor= 16777215")});
        MainWindow &w = f.start();
        QVERIFY(!f.parts().menu().leftJustifyAction->isChecked());
        QVERIFY(f.view().x() > 0);
        const int foreBefore = w.foreColor();
        const int color = 0x4080C0; // red 0xC0, green 0x80, blue 0x40
        f.dialogs.colorAnswers = {color};

        f.parts().fontsAndColors().chooseBackColor();

        QCOMPARE(f.dialogs.colorDialogs, QList<int>{0xFFFFFF});
        QCOMPARE(f.view().backColor(), color);
        QCOMPARE(w.backColor(), color);
        QCOMPARE(w.foreColor(), foreBefore);
        const QColor expected(0xC0, 0x80, 0x40);
        // The view starts right of 0, so column 0 lies in the strip; half the view's height keeps
        // the point beside the view.
        QCOMPARE(pixelOf(&f.parts().clientArea(), QPoint(0, f.view().height() / 2)), expected);
        // Taken 2 pixels in from the right edge and from the top, so this is the view's own
        // painted background and not the strip's.
        QCOMPARE(pixelOf(f.view().viewport(), QPoint(f.view().viewport()->width() - 2, 2)), expected);
        QVERIFY(f.view().hasFocus());
    }

    // The counterpart for the text color: view and window take the new color, and both backgrounds
    // stay as they were. No color is set beforehand, so the dialog opens on the default text color
    // 0.
    void foregroundColorsViewAndWindowForeground()
    {
        Fixture f;
        MainWindow &w = f.start();
        const int backBefore = w.backColor();
        f.dialogs.colorAnswers = {0x0000FF};
        f.parts().fontsAndColors().chooseForeColor();
        QCOMPARE(f.dialogs.colorDialogs, QList<int>{0});
        QCOMPARE(f.view().foreColor(), 0x0000FF);
        QCOMPARE(w.foreColor(), 0x0000FF);
        QCOMPARE(w.backColor(), backBefore);
        QCOMPARE(f.view().backColor(), backBefore);
    }

    void cancelledColorDialogChangesNothing_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("background") << true;
        QTest::newRow("text color") << false;
    }
    // Runs once for each command. The view must keep both colors, but the window's foreground
    // differs between the two: it is left alone by the background command and overwritten by the
    // text color command.
    void cancelledColorDialogChangesNothing()
    {
        QFETCH(bool, background);
        Fixture f;
        f.writeSettings({QStringLiteral("Backcolor= 8454143"), QStringLiteral("Forecolor= 128")});
        MainWindow &w = f.start();
        // Makes the window's foreground differ from the view's 128. Otherwise the copy made by the
        // text color command could not be told from no change at all.
        w.setForeColor(77);
        f.dialogs.colorAnswers = {std::nullopt};
        background ? f.parts().fontsAndColors().chooseBackColor()
                   : f.parts().fontsAndColors().chooseForeColor();
        // The dialog opens on the view's color, 128 for the text, and not on the window's 77.
        QCOMPARE(f.dialogs.colorDialogs, QList<int>{background ? 8454143 : 128});
        QCOMPARE(f.view().backColor(), 8454143);
        QCOMPARE(f.view().foreColor(), 128);
        QCOMPARE(w.backColor(), 8454143);
        // The text color command copies the unchanged color to the window.
        QCOMPARE(w.foreColor(), background ? 77 : 128);
    }

    void colorTipsShowsItsAdvice()
    {
        Fixture f;
        f.start();
        // Kept to show that the advice appears in a message box only and leaves the document's
        // text alone.
        const QString text = f.view().text();
        f.parts().fontsAndColors().showColorTips();
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.messages[0].text,
            QStringLiteral("Text areas are unable to display all of the shadings shown in the color dialog "
                           "box.  Try various backcolor choices and select one that produces a single "
                           "color."));
        QCOMPARE(f.boxes.messages[0].type, int(MessageBox::OkOnly));
        QCOMPARE(f.boxes.messages[0].title, f.parts().messages().title());
        QCOMPARE(f.view().text(), text);
        // The command only informs; it must not go on to open the color dialog.
        QVERIFY(f.dialogs.colorDialogs.isEmpty());
    }
};

QTEST_MAIN(FontsColorsTest)
#include "tst_fontscolors.moc"
