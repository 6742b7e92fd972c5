// File, Earlier Texts: the list of earlier versions (order, causes, a full
// folder), the marks against the window's text, Restore as one undoable edit,
// and the dialog itself: Copy, keys, names for a screen reader.
#include "dialogs/earliertextsdialog.h"
#include "editing/changewatcher.h"
#include "editing/editcommands.h"
#include "files/privatefile.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/linemerge.h"
#include "store/notesfile.h"
#include "widgets/textview.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

namespace {

const QByteArray Saved = QByteArrayLiteral("saved notes\r\nsecond line");

void startWith(Fixture &f, const QByteArray &notes)
{
    f.startWith(notes);
    f.boxes.messages.clear();
}

const Versions &versionsOf(const Fixture &f)
{
    return f.parts().notes().file().versions();
}

/// Opens Earlier Texts from the menu; what it offered.
EarlierTextsOffer openEarlierTexts(Fixture &f, std::function<int(const EarlierTextsOffer &)> user = {})
{
    f.dialogs.onEarlierTexts = std::move(user);
    f.parts().menu().earlierTextsAction->trigger();
    return f.dialogs.earlierTextsOffers.last();
}

/// "+a|b|-c": the marks and texts of compared lines.
QString shown(const ComparedLines &lines)
{
    QStringList parts;
    for (const ComparedLine &line : lines)
        parts << (line.mark == ComparedLine::Added            ? QStringLiteral("+")
                         : line.mark == ComparedLine::Removed ? QStringLiteral("-")
                                                              : QString())
                + line.text;
    return parts.join(QLatin1Char('|'));
}

EarlierTextsOffer offerOf(const QStringList &entries, const QList<ComparedLines> &texts)
{
    EarlierTextsOffer offer;
    offer.entries = entries;
    offer.linesOf = [texts](int i) { return texts[i]; };
    offer.font = QFont(QStringLiteral("Monospace"), 13);
    offer.foreColor = Qt::darkBlue;
    offer.backColor = Qt::yellow;
    return offer;
}

} // namespace

class EarlierTextsTest : public QObject {
    Q_OBJECT
private slots:
    // The lines that differ are marked against the window's text: those the
    // earlier text has that the window lacks "+", the window's own "-".
    void marks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("marked");
        QTest::newRow("equal") << "a\r\nb"
                               << "a\r\nb"
                               << "a|b";
        QTest::newRow("a line more") << "a\r\nc"
                                     << "a\r\nb\r\nc"
                                     << "a|+b|c";
        QTest::newRow("a line less") << "a\r\nb\r\nc"
                                     << "a\r\nc"
                                     << "a|-b|c";
        QTest::newRow("a line changed") << "a\r\nold\r\nc"
                                        << "a\r\nnew\r\nc"
                                        << "a|-old|+new|c";
        QTest::newRow("cleared window") << ""
                                        << "x\r\ny"
                                        << "+x|+y";
        QTest::newRow("to an empty text") << "x"
                                          << ""
                                          << "-x";
        QTest::newRow("at both ends") << "b"
                                      << "a\r\nb\r\nc"
                                      << "+a|b|+c";
    }
    void marks()
    {
        QFETCH(QString, window);
        QFETCH(QString, earlier);
        QFETCH(QString, marked);
        QCOMPARE(shown(LineMerge::compare(window, earlier)), marked);
    }

    // Newest first, each with what kept it and its first line and size;
    // versions kept before causes were recorded show "earlier text".
    void listOrderAndCauses()
    {
        Fixture f;
        startWith(f, Saved);
        PrivateFile::makeFolder(versionsOf(f).folder(), 3);
        QVERIFY(PrivateFile::create(
            versionsOf(f).folder() + QStringLiteral("/20261201-090000-001.dat"), "\r\n  from before\r\n"));
        f.type(QStringLiteral("1"));
        f.parts().notes().save();
        f.boxes.msgBoxAnswers = {MessageBox::IdYes};
        f.parts().menu().clearAction->trigger();
        const EarlierTextsOffer offer = openEarlierTexts(f);
        QCOMPARE(offer.entries.size(), 3);
        QVERIFY2(offer.entries[0].contains(QStringLiteral(", Clear Scriblet\n1saved notes, 25 bytes")),
            qPrintable(offer.entries[0]));
        QVERIFY2(offer.entries[1].contains(QStringLiteral(", Save\nsaved notes, 24 bytes")),
            qPrintable(offer.entries[1]));
        QVERIFY2(offer.entries[2].contains(QStringLiteral(", earlier text\nfrom before, 17 bytes")),
            qPrintable(offer.entries[2]));
        const QString date
            = QLocale::system().toString(QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QLocale::ShortFormat);
        QVERIFY2(offer.entries[2].startsWith(date + QStringLiteral(", ")), qPrintable(offer.entries[2]));
        // Compared with the window's text, which Clear emptied.
        QCOMPARE(shown(offer.linesOf(1)), QStringLiteral("+saved notes|+second line"));
    }

    // A folder at its bounds (the newest 50 and 90 days of one a day, 4 MB in
    // all) lists every version; each text is read only when it is selected.
    void fullFolderReadWhenSelected()
    {
        Fixture f;
        startWith(f, Saved);
        const Versions &versions = versionsOf(f);
        const qint64 each = Versions::MaxTotalBytes / 140 - 1;
        const QDateTime now = f.clock.time;
        for (int i = 0; i < 140; ++i) {
            const int daysAgo = i < 90 ? 90 - i : 0;
            QByteArray bytes = QByteArray::number(i) + "\r\n";
            bytes = bytes.leftJustified(each, 'x');
            QVERIFY(!versions.keep(bytes, now.addDays(-daysAgo).addSecs(i), KeptBecause::Save).isEmpty());
        }
        QCOMPARE(versions.list().size(), 140);
        int reads = 0;
        const EarlierTextsOffer offer = openEarlierTexts(f, [&](const EarlierTextsOffer &o) {
            // The newest is removed while the dialog is open: its text is
            // read only now, so it is gone.
            const bool removed = QFile::remove(versions.pathOf(versions.list().last()));
            ++reads;
            if (!removed)
                return -1;
            return shown(o.linesOf(0)).contains(QStringLiteral("gone")) ? -1 : 0;
        });
        QCOMPARE(reads, 1);
        QCOMPARE(offer.entries.size(), 140);
        QVERIFY2(offer.entries[0].contains(QStringLiteral("\n139, ")), qPrintable(offer.entries[0]));
        QVERIFY2(offer.entries[139].contains(QStringLiteral("\n0, ")), qPrintable(offer.entries[139]));
        QCOMPARE(shown(offer.linesOf(139)).left(20), QStringLiteral("-saved notes|-second"));
        QCOMPARE(f.view().text(), QString::fromLatin1(Saved)); // nothing was restored
    }

    // Restore: the window's text becomes the earlier one as one edit that
    // Undo takes back, marked changed so that the exit saves it; what it
    // replaced is kept as an earlier text.
    void restoreIsOneUndoableEdit()
    {
        Fixture f;
        startWith(f, Saved);
        f.type(QStringLiteral("typed "));
        f.parts().notes().save();
        // Saved: only the restore makes it changed.
        QVERIFY(!f.parts().changes().isChanged());
        const QString before = f.view().text();
        openEarlierTexts(f, [](const EarlierTextsOffer &) { return 0; });
        QCOMPARE(f.view().text(), QString::fromLatin1(Saved));
        QVERIFY(f.parts().changes().isChanged());
        const QList<Version> kept = versionsOf(f).list();
        QCOMPARE(kept.last().why, KeptBecause::Restore);
        QCOMPARE(versionsOf(f).read(kept.last(), 1000), before.toUtf8());
        f.parts().editCommands().undo();
        QCOMPARE(f.view().text(), before);
        // Closed without Restore: nothing changes.
        openEarlierTexts(f, [](const EarlierTextsOffer &) { return -1; });
        QCOMPARE(f.view().text(), before);
        QCOMPARE(versionsOf(f).list().size(), kept.size());
    }

    // The dialog shows the selected text with its marks, in the window's
    // font and colours; Copy takes the text (or the part selected) without
    // marks and the window's own lines; Restore names its entry; Escape
    // closes; Tab reaches every part; each is named.
    void dialogCopyKeysAndNames()
    {
        const QList<ComparedLines> texts{
            {{ComparedLine::Same, QStringLiteral("first")}, {ComparedLine::Removed, QStringLiteral("mine")},
                {ComparedLine::Added, QStringLiteral("theirs")},
                {ComparedLine::Same, QStringLiteral("last")}},
            {{ComparedLine::Added, QStringLiteral("older")}}};
        EarlierTextsDialog dialog(
            offerOf({QStringLiteral("newest"), QStringLiteral("older")}, texts), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("earlierTextsList"));
        auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("earlierTextView"));
        QVERIFY(list && text);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(text->toPlainText(), QStringLiteral("  first\n\u2212 mine\n+ theirs\n  last"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->font().pointSize(), 13);
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(dialog.copiedText(), QStringLiteral("first\ntheirs\nlast"));
        // From inside "first" to inside "theirs", "mine" between.
        QTextCursor selection(text->document());
        selection.setPosition(4);
        selection.setPosition(text->document()->findBlockByNumber(2).position() + 5, QTextCursor::KeepAnchor);
        text->setTextCursor(selection);
        QCOMPARE(dialog.copiedText(), QStringLiteral("rst\nthe"));
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("&Copy"))
                button->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rst\nthe"));

        // Tab from the list: text, Restore, Copy, Close, and round again.
        list->setFocus();
        QStringList order;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *at = QApplication::focusWidget();
            const auto *button = qobject_cast<QPushButton *>(at);
            order << (button ? button->text() : at->accessibleName());
        }
        QCOMPARE(order,
            (QStringList{QStringLiteral("Selected text"), QStringLiteral("&Restore"), QStringLiteral("&Copy"),
                QStringLiteral("Close"), QStringLiteral("Earlier texts")}));
        QCOMPARE(QAccessible::queryAccessibleInterface(list)->role(), QAccessible::List);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(text->toPlainText(), QStringLiteral("+ older"));
        // Restore from the keys (its access key is pressed in the black-box test).
        QTest::keyClick(list, Qt::Key_Tab);
        QTest::keyClick(text, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.restored(), 1);

        EarlierTextsDialog again(offerOf({QStringLiteral("one")}, {texts[1]}), nullptr);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!again.isVisible());
        QCOMPARE(again.restored(), -1);
    }

    // No earlier text yet: the dialog says so and offers only Close.
    void emptyFolder()
    {
        EarlierTextsDialog dialog(offerOf({}, {}), nullptr);
        auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("earlierTextView"));
        QCOMPARE(text->toPlainText(), QStringLiteral("No earlier texts are kept yet."));
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            QCOMPARE(button->isEnabled(), button->text() == QStringLiteral("Close"));
    }
};

QTEST_MAIN(EarlierTextsTest)
#include "tst_earliertexts.moc"
