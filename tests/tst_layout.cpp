#include "fixture.h"
#include "platform/textview.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void statusLine_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("line");
        QTest::newRow("640 normal")
            << 640 << false << false << false
            << "MS Sans Serif  9.75     December 22, 2026     3:04 PM      73% Free     Insert     Wrap Off";
        QTest::newRow("800 normal") << 800 << false << false << false
                                    << "MS Sans Serif  9.75        December 22, 2026        3:04 PM         "
                                       "73% Free        Insert        Wrap Off";
        QTest::newRow("640 maximised") << 640 << true << false << false
                                       << "MS Sans Serif  9.75            December 22, 2026            3:04 "
                                          "PM             73% Free            Insert            Wrap Off";
        QTest::newRow("640 over, wrap on")
            << 640 << false << true << true
            << "MS Sans Serif  9.75     December 22, 2026     3:04 PM      73% Free     Over      Wrap On ";
    }
    void statusLine()
    {
        QFETCH(int, screenWidth);
        QFETCH(bool, maximised);
        QFETCH(bool, overwrite);
        QFETCH(bool, wrap);
        QFETCH(QString, line);
        Fixture f;
        f.platform.screenPixels = QSize(screenWidth, 480);
        f.writeSettings({});
        frmScriblet &w = f.start();
        if (overwrite)
            w.ToggleCursorMode(); // refreshes the line at once
        if (wrap)
            w.mnuWordWrap_Click();
        if (maximised)
            w.setWindowStateValue(2);
        QCoreApplication::processEvents();
        QCOMPARE(w.Panel3D1->text(), line);
        QCOMPARE(w.StatusGap, screenWidth > 750 ? 8 : 5); // restored after each build
    }

    void clockAndResourcesRefreshEachTick()
    {
        Fixture f;
        f.platform.screenPixels = QSize(640, 480);
        f.writeSettings({});
        frmScriblet &w = f.start();
        f.platform.now = QDateTime(QDate(2027, 1, 5), QTime(0, 7));
        f.platform.freeResources = 5;
        w.Timer1_Timer();
        QVERIFY(w.Panel3D1->text().contains(QStringLiteral("January 5, 2027     12:07 AM      5% Free")));
    }

    void autosaveCadence_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QList<int>>("backupTicks");
        QTest::newRow("nothing changed") << false << false << QList<int>{};
        QTest::newRow("edited") << false << true << QList<int>{12, 24, 36};
        QTest::newRow("loaded, no edits") << true << false << QList<int>{12, 24, 36};
    }
    void autosaveCadence()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, edited);
        QFETCH(QList<int>, backupTicks);
        Fixture f;
        f.writeSettings({});
        if (loaded)
            f.writeFile(".dat", "stored");
        frmScriblet &w = f.start();
        if (edited)
            f.type(QStringLiteral("e"));
        QList<int> written;
        for (int tick = 1; tick <= 36; ++tick) {
            QFile::remove(f.path(".bak"));
            w.Timer1_Timer();
            if (f.exists(".bak")) {
                written << tick;
                QCOMPARE(f.readFile(".bak"), w.activeView()->Text().toUtf8());
            }
            QCOMPARE(w.Timer1->interval(), 60000);
        }
        QCOMPARE(written, backupTicks);
        // The backup never stands in for the data file.
        QCOMPARE(w.TextChanged, loaded || edited);
        QVERIFY(f.platform.messages.isEmpty());
    }

    void failedBackupIsSilent()
    {
        Fixture f;
        f.writeSettings({});
        frmScriblet &w = f.start();
        f.type(QStringLiteral("e"));
        QVERIFY(QDir().mkdir(f.path(".bak.tmp")));
        for (int tick = 1; tick <= 12; ++tick)
            w.Timer1_Timer();
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(w.TextChanged);
        QVERIFY(w.close());
        QCOMPARE(f.readFile(".dat").left(1), QByteArray("e"));
    }

    void firstTickFocusesTheText()
    {
        Fixture f;
        f.writeSettings({});
        frmScriblet &w = f.start();
        w.Panel3D1->setFocus(); // somewhere else
        w.setFocus();
        w.Timer1_Timer();
        QVERIFY(w.activeView()->hasFocus());
        QCOMPARE(w.Timer1->interval(), 60000);
        QCOMPARE(w.MinuteCount, 1);
    }

    void wordWrapCarriesTextFontAndColours()
    {
        Fixture f;
        f.writeSettings({"FontName=DejaVu Serif", "FontSize= 12", "FontItalic=-1", "Forecolor= 255",
            "Backcolor= 12632256"});
        f.writeFile(".dat", "line one\r\nline two");
        frmScriblet &w = f.start();
        w.activeView()->setSelStart(3);
        w.mnuWordWrap_Click();
        TextView *wrapped = w.Text1[1];
        QCOMPARE(w.ActiveView, 1);
        QVERIFY(w.mnuWordWrap->isChecked());
        QCOMPARE(w.mnuWordWrap->data().toString(), QStringLiteral("On "));
        QVERIFY(wrapped->isVisible());
        QVERIFY(!w.Text1[0]->isVisible());
        QVERIFY(wrapped->hasFocus());
        QCOMPARE(wrapped->Text(), QStringLiteral("line one\r\nline two"));
        QCOMPARE(wrapped->SelStart(), 0); // the caret is not carried over
        QCOMPARE(wrapped->FontName(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(wrapped->FontSize(), 12.0f);
        QVERIFY(wrapped->FontItalic());
        QCOMPARE(wrapped->ForeColor(), 255);
        QCOMPARE(wrapped->BackColor(), 12632256);
        QCOMPARE(w.BackColor(), 12632256);
        QVERIFY(w.Panel3D1->text().endsWith(QStringLiteral("Wrap On ")));
        QCOMPARE(wrapped->geometry(), QRect(17, 0, w.client->width() - 17, w.client->height() - 23));

        // Back, with an edit in between: nothing of the edit is lost.
        f.type(QStringLiteral("X"));
        w.mnuWordWrap_Click();
        QCOMPARE(w.ActiveView, 0);
        QCOMPARE(w.mnuWordWrap->data().toString(), QStringLiteral("Off"));
        QCOMPARE(w.Text1[0]->Text(), QStringLiteral("Xline one\r\nline two"));
        QVERIFY(w.Text1[0]->isVisible());
        QVERIFY(w.close());
        QCOMPARE(f.storedSetting("WordWrap"), QStringLiteral(" 0"));
    }

    void wrappedViewWarnsAboveTheLimit()
    {
        Fixture f;
        f.writeSettings({});
        f.writeFile(".dat", QByteArray(32000, 'a'));
        frmScriblet &w = f.start();
        f.type(QStringLiteral("b"));
        QCOMPARE(f.platform.messageTexts(), QStringList{"Text exceeds limit of 32K."});
        w.mnuWordWrap_Click();
        QCOMPARE(f.platform.messageTexts().size(), 2);
    }

    void leftJustifyMovesTheText()
    {
        Fixture f;
        f.writeSettings({});
        frmScriblet &w = f.start();
        w.resize(600, 400);
        QCoreApplication::processEvents();
        const int inner = w.client->width();
        QCOMPARE(w.activeView()->x(), 17); // 260 twips
        QCOMPARE(w.activeView()->width(), inner - 17);
        w.mnuLeftJustify_Click();
        QVERIFY(w.mnuLeftJustify->isChecked());
        QCOMPARE(w.activeView()->x(), 0);
        QCOMPARE(w.activeView()->width(), inner);
        QVERIFY(w.activeView()->hasFocus());
        w.mnuLeftJustify_Click();
        QCOMPARE(w.activeView()->x(), 17);
        // The strip shows the window's background, which is the text's.
        QCOMPARE(w.BackColor(), w.activeView()->BackColor());
    }

    void panelAndHiddenButtonAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("normal") << QSize(500, 300);
        QTest::newRow("shorter than the panel") << QSize(300, 10);
        QTest::newRow("narrow") << QSize(5, 200);
    }
    void panelAndHiddenButtonAtEverySize()
    {
        QFETCH(QSize, size);
        Fixture f;
        f.writeSettings({});
        frmScriblet &w = f.start();
        w.setMinimumSize(0, 0);
        w.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(w.Panel3D1->width(), w.client->width() + 1);
        QCOMPARE(w.Panel3D1->height(), 23);
        QCOMPARE(w.Panel3D1->y(), w.activeView()->geometry().bottom() + 1);
        QVERIFY(!w.Command1->isVisible());
        QCOMPARE(w.Command1->x(), -33);
        QVERIFY(f.platform.messages.isEmpty());
        w.resize(700, 500);
        QCoreApplication::processEvents();
        QCOMPARE(w.activeView()->height(), w.client->height() - 23);
    }

    void windowMenuClosesAndSaves()
    {
        Fixture f;
        f.writeSettings({});
        frmScriblet &w = f.start();
        QStringList captions;
        for (QAction *a : w.systemMenu->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions,
            (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close && Save"}));
        f.type(QStringLiteral("saved "));
        w.systemMenu->actions().at(6)->trigger();
        QVERIFY(f.ended);
        QVERIFY(f.readFile(".dat").startsWith("saved "));
    }

    void topmostFromTheFirstLayout()
    {
        Fixture f;
        f.writeSettings({});
        frmScriblet &w = f.start();
        QVERIFY(w.IsTopmost());
        QVERIFY(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        w.SetTopmost(false);
        QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        w.Form_Resize();
        QVERIFY(w.IsTopmost());
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
