// How the data file's bytes become text and back: UTF-8, Windows-1252, and a
// mostly-UTF-8 file with stray bytes, through edits.
#include "store/datafile.h"

#include <QRandomGenerator>
#include <QtTest>

using TextEncoding::Encoding;

namespace {

/// "café crème €5" in UTF-8 with one stray byte.
const QByteArray MostlyUtf8 = QByteArrayLiteral("caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac"
                                                "5 \xef!");

} // namespace

class DataFileTest : public QObject {
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9")
                               << int(Encoding::Utf8);
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xe9 \x80") << QStringLiteral("caf\u00e9 \u20ac") << int(Encoding::Windows1252);
        QTest::newRow("mostly UTF-8")
            << MostlyUtf8 << QStringLiteral("caf\u00e9 cr\u00e8me \u20ac5 \u00ef!") << int(Encoding::Mixed);
        QTest::newRow("four-byte character beside a stray byte")
            << QByteArray("\xf0\x9f\x98\x80\x80") << QStringLiteral("\U0001F600\u20ac")
            << int(Encoding::Mixed);
        // Overlong forms, surrogates and cut sequences are stray bytes.
        QTest::newRow("not UTF-8 sequences")
            << QByteArray("\xc3\xa9\xc0\xaf\xed\xa0\x80\xe2\x82")
            << QStringLiteral("\u00e9\u00c0\u00af\u00ed\u00a0\u20ac\u00e2\u201a") << int(Encoding::Mixed);
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        const TextEncoding::Content content = TextEncoding::decode(bytes);
        QCOMPARE(content.text, text);
        QCOMPARE(int(content.encoding), encoding);
        QCOMPARE(TextEncoding::encode(content.text, content), bytes); // unchanged: the same bytes
    }

    // An edit keeps the bytes before and after it, stray byte included; what
    // was typed is UTF-8.
    void editedMixedFileKeepsTheRest()
    {
        const TextEncoding::Content loaded = TextEncoding::decode(MostlyUtf8);
        QCOMPARE(TextEncoding::encode(QStringLiteral("\u2192") + loaded.text, loaded),
            QByteArray("\xe2\x86\x92") + MostlyUtf8);
        QString edited = loaded.text;
        edited.replace(QStringLiteral("cr\u00e8me"), QStringLiteral("lait"));
        QCOMPARE(TextEncoding::encode(edited, loaded),
            QByteArray("caf\xc3\xa9 lait \xe2\x82\xac"
                       "5 \xef!"));
    }

    // Stray bytes on both sides of a deletion that would join into one
    // character: the text is written as UTF-8 instead, so it reads back the same.
    void strayBytesNeverJoin()
    {
        const TextEncoding::Content loaded = TextEncoding::decode("\xc3x\xa9 \xe2\x82\xac");
        QCOMPARE(loaded.text, QStringLiteral("\u00c3x\u00a9 \u20ac"));
        const QString edited = QStringLiteral("\u00c3\u00a9 \u20ac");
        const QByteArray bytes = TextEncoding::encode(edited, loaded);
        QCOMPARE(TextEncoding::decode(bytes).text, edited);
    }

    // Random edits of random mixed files always read back as the edited text.
    void editsReadBack()
    {
        static const char pieces[][5] = {"a", "\r\n", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x80",
            "\xc3", "\xa9", "\xe2\x82", "\xff"};
        static const QStringList typed = {QStringLiteral("x"), QStringLiteral("\u00e9"),
            QStringLiteral("\U0001F600"), QStringLiteral("\u2192"), QString()};
        QRandomGenerator random(12);
        for (int run = 0; run < 2000; ++run) {
            QByteArray bytes;
            for (int i = random.bounded(1, 30); i > 0; --i)
                bytes += pieces[random.bounded(int(std::size(pieces)))];
            const TextEncoding::Content loaded = TextEncoding::decode(bytes);
            QString edited = loaded.text;
            const qsizetype at = random.bounded(edited.size() + 1);
            edited.remove(at, random.bounded(qMin<qsizetype>(3, edited.size() - at) + 1));
            edited.insert(qMin(at, edited.size()), typed[random.bounded(int(typed.size()))]);
            // Never leave half a surrogate pair, as a text box never does.
            if (!edited.isValidUtf16())
                continue;
            const QByteArray saved = TextEncoding::encode(edited, loaded);
            QVERIFY2(TextEncoding::decode(saved).text == edited, saved.toHex(' ').constData());
        }
    }
};

QTEST_MAIN(DataFileTest)
#include "tst_datafile.moc"
