#include "fixture.h"
#include "platform/numbertext.h"
#include "platform/textview.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

namespace {

FontChoice fontOf(const TextView &view)
{
    return {view.FontName(), view.FontSize(), view.FontBold(), view.FontItalic()};
}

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
    void fontCommandResetsCountOnlyOnSizeChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, reset);
        Fixture f;
        f.writeSettings({QStringLiteral("FontName=DejaVu Sans"), QStringLiteral("FontSize= 12"),
            QStringLiteral("PrntLines= 40")});
        frmScriblet &w = f.start();
        QCOMPARE(w.PrintLines, 40);
        const FontChoice before = fontOf(f.view());
        std::optional<FontChoice> answer = before;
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
        f.platform.fontAnswers = {answer};

        w.mnuFont_Click();

        // The dialog started on the view's font.
        QCOMPARE(f.platform.fontDialogs.size(), 1);
        QCOMPARE(f.platform.fontDialogs[0].name, before.name);
        QCOMPARE(f.platform.fontDialogs[0].size, before.size);
        QCOMPARE(f.platform.fontDialogs[0].bold, before.bold);
        QCOMPARE(f.platform.fontDialogs[0].italic, before.italic);
        const FontChoice after = fontOf(f.view());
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
        QCOMPARE(after.size != before.size, reset);
        QCOMPARE(w.PrintLines, reset ? 0 : 40);
        // Nothing is stored unless the count is reset.
        QCOMPARE(f.storedSetting(QStringLiteral("PrntLines")),
            reset ? QStringLiteral(" 0") : QStringLiteral(" 40"));
        QVERIFY(f.view().hasFocus());
    }

    void sizeChangedBackResetsAgain()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("FontName=DejaVu Sans"), QStringLiteral("FontSize= 12"),
            QStringLiteral("PrntLines= 40")});
        frmScriblet &w = f.start();
        const FontChoice original = fontOf(f.view());
        FontChoice larger = original;
        larger.size = 20;
        f.platform.fontAnswers = {larger, original};

        w.mnuFont_Click();
        QCOMPARE(w.PrintLines, 0);
        w.PrintLines = 40; // a print measured the count for the larger font
        w.mnuFont_Click();
        QCOMPARE(f.view().FontSize(), original.size);
        QCOMPARE(w.PrintLines, 0);
        QCOMPARE(f.storedSetting(QStringLiteral("PrntLines")), QStringLiteral(" 0"));
    }

    void statusLineShowsNewFontAtOnce()
    {
        Fixture f;
        frmScriblet &w = f.start();
        f.platform.fontAnswers = {FontChoice{QStringLiteral("DejaVu Serif"), 15, false, true}};
        w.mnuFont_Click();
        const QString expected
            = f.view().FontName() + QLatin1Char(' ') + NumberText::fromSingle(f.view().FontSize());
        QCOMPARE(f.view().FontName(), QStringLiteral("DejaVu Serif"));
        QVERIFY2(w.Panel3D1->text().startsWith(expected), qPrintable(w.Panel3D1->text()));
    }

    // Only the active view changes; the other one takes font and colours at
    // the next word-wrap switch.
    void commandsChangeActiveViewOnlyUntilSwitch()
    {
        Fixture f;
        frmScriblet &w = f.start();
        TextView *hidden = w.Text1[1 - w.ActiveView];
        const int hiddenBack = hidden->BackColor();
        f.platform.fontAnswers = {FontChoice{QStringLiteral("DejaVu Serif"), 14, true, false}};
        f.platform.colorAnswers = {0x203040, 0x00FF80};
        w.mnuFont_Click();
        w.mnuBackground_Click();
        w.mnuForeground_Click();
        QCOMPARE(hidden->BackColor(), hiddenBack);
        QVERIFY(hidden->FontName() != QStringLiteral("DejaVu Serif"));

        w.mnuWordWrap_Click();
        QCOMPARE(w.activeView(), hidden);
        QCOMPARE(hidden->FontName(), QStringLiteral("DejaVu Serif"));
        QVERIFY(hidden->FontBold());
        QCOMPARE(hidden->BackColor(), 0x203040);
        QCOMPARE(hidden->ForeColor(), 0x00FF80);
        QCOMPARE(w.BackColor(), 0x203040);
    }

    // The strip left of the view shows the window's background: it must
    // match the view's after a background change.
    void backgroundColoursViewWindowAndStrip()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("LeftJustify= 0"), QStringLiteral("Backcolor= 16777215")});
        frmScriblet &w = f.start();
        QVERIFY(!w.mnuLeftJustify->isChecked());
        QVERIFY(f.view().x() > 0);
        const int foreBefore = w.ForeColor();
        const int color = 0x4080C0; // red 0xC0, green 0x80, blue 0x40
        f.platform.colorAnswers = {color};

        w.mnuBackground_Click();

        QCOMPARE(f.platform.colorDialogs, QList<int>{0xFFFFFF});
        QCOMPARE(f.view().BackColor(), color);
        QCOMPARE(w.BackColor(), color);
        QCOMPARE(w.ForeColor(), foreBefore);
        const QColor expected(0xC0, 0x80, 0x40);
        QCOMPARE(pixelOf(w.client, QPoint(0, f.view().height() / 2)), expected);
        QCOMPARE(pixelOf(f.view().viewport(), QPoint(f.view().viewport()->width() - 2, 2)), expected);
        QVERIFY(f.view().hasFocus());
    }

    void foregroundColoursViewAndWindowForeground()
    {
        Fixture f;
        frmScriblet &w = f.start();
        const int backBefore = w.BackColor();
        f.platform.colorAnswers = {0x0000FF};
        w.mnuForeground_Click();
        QCOMPARE(f.platform.colorDialogs, QList<int>{0});
        QCOMPARE(f.view().ForeColor(), 0x0000FF);
        QCOMPARE(w.ForeColor(), 0x0000FF);
        QCOMPARE(w.BackColor(), backBefore);
        QCOMPARE(f.view().BackColor(), backBefore);
    }

    void cancelledColourDialogChangesNothing_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("background") << true;
        QTest::newRow("text colour") << false;
    }
    void cancelledColourDialogChangesNothing()
    {
        QFETCH(bool, background);
        Fixture f;
        f.writeSettings({QStringLiteral("Backcolor= 8454143"), QStringLiteral("Forecolor= 128")});
        frmScriblet &w = f.start();
        w.setForeColor(77);
        f.platform.colorAnswers = {std::nullopt};
        background ? w.mnuBackground_Click() : w.mnuForeground_Click();
        QCOMPARE(f.platform.colorDialogs, QList<int>{background ? 8454143 : 128});
        QCOMPARE(f.view().BackColor(), 8454143);
        QCOMPARE(f.view().ForeColor(), 128);
        QCOMPARE(w.BackColor(), 8454143);
        // The text colour command copies the unchanged colour to the window.
        QCOMPARE(w.ForeColor(), background ? 77 : 128);
    }

    void colorTipsShowsItsAdvice()
    {
        Fixture f;
        frmScriblet &w = f.start();
        const QString text = f.view().Text();
        w.mnuColorTips_Click();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages[0].text,
            QStringLiteral("Text areas are unable to display all of the shadings shown in the color dialog "
                           "box.  Try various backcolor choices and select one that produces a single "
                           "color."));
        QCOMPARE(f.platform.messages[0].type, 0);
        QCOMPARE(f.platform.messages[0].title, w.MsgTitle);
        QCOMPARE(f.view().Text(), text);
        QVERIFY(f.platform.colorDialogs.isEmpty());
    }
};

QTEST_MAIN(FontsColorsTest)
#include "tst_fontscolors.moc"
