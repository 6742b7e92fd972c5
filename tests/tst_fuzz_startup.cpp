// Seeded random starts over hostile data and settings files: every start
// loads or refuses as it should, never crashes, and what loads comes back
// whole from a save.
#include "editing/changewatcher.h"
#include "fixture.h"
#include "shell/notes.h"
#include "store/settings.h"
#include "widgets/textview.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <map>

namespace {

const QString TooLong = QStringLiteral("The Scriblet data file exceeds 32K in length.\r\n"
                                       "Reduce file size before restarting.");

// Bytes a text file rarely holds but a data file may: line ends, NUL, the
// bytes of multi-byte characters and the Windows-1252 range.
const char Awkward[] = {'\r', '\n', '\0', '\t', char(0x80), char(0x81), char(0x9F), char(0xA0), char(0xC3),
    char(0xA9), char(0xE2), char(0x82), char(0xAC), char(0xF0), char(0x9F), char(0x98), char(0x80),
    char(0xFF), char(0xEF), char(0xBB), char(0xBF)};

QByteArray randomBytes(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes) {
        const quint32 pick = random.bounded(4);
        b = pick == 0   ? Awkward[random.bounded(int(sizeof Awkward))]
            : pick == 1 ? char(random.bounded(256))
                        : char(' ' + random.bounded(95));
    }
    return bytes;
}

/// Valid UTF-8 of exactly size bytes: characters of one to four bytes, lone
/// CR and LF, CR LF, NUL, a no-break space and a line separator.
QByteArray randomUtf8(QRandomGenerator &random, qsizetype size)
{
    static const QStringList pieces
        = {QStringLiteral("a"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
            QString(QChar(0)), QStringLiteral("\u00A0"), QStringLiteral("\u00E9"), QStringLiteral("\u20AC"),
            QStringLiteral("\u2028"), QStringLiteral("\U0001F600"), QStringLiteral("\uFEFF")};
    QByteArray bytes;
    while (bytes.size() < size) {
        QByteArray piece = pieces[random.bounded(int(pieces.size()))].toUtf8();
        if (bytes.size() + piece.size() > size)
            piece = "x"; // fill the last bytes with ASCII to hit the size exactly
        bytes += piece;
    }
    return bytes;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

bool isSectionLine(const QByteArray &line)
{
    return line.trimmed().startsWith('[') && line.contains(']');
}

/// The value as stored of key in the first section Scriblet, "<missing>" if none.
QString storedValue(const QByteArray &ini, const QString &key)
{
    bool inSection = false, seenSection = false;
    for (const QByteArray &line : ini.split('\n')) {
        if (isSectionLine(line)) {
            if (seenSection && inSection)
                break;
            const QByteArray name = line.trimmed().mid(1);
            inSection = name.left(name.indexOf(']')).trimmed().compare("Scriblet", Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
        } else if (inSection && line.contains('=')
            && line.left(line.indexOf('=')).trimmed().compare(key.toUtf8(), Qt::CaseInsensitive) == 0) {
            QByteArray value = line.mid(line.indexOf('=') + 1);
            if (value.endsWith('\r')) // a CR LF line keeps its line end
                value.chop(1);
            return QString::fromUtf8(value);
        }
    }
    return QStringLiteral("<missing>");
}

} // namespace

class FuzzStartupTest : public QObject {
    Q_OBJECT

    // Characters the bytes of files read as Windows-1252 became, across every
    // iteration: one character per byte, always the same one, never shared.
    std::map<unsigned char, char16_t> m_byteToChar;
    std::map<char16_t, unsigned char> m_charToByte;

    void checkWindows1252(const QByteArray &bytes, const QString &text)
    {
        QCOMPARE(text.size(), bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const char16_t c = text[i].unicode();
            if (b < 0x80 || b >= 0xA0)
                QCOMPARE(c, char16_t(b));
            const auto [byChar, newByte] = m_byteToChar.emplace(b, c);
            QCOMPARE(byChar->second, c);
            const auto [byByte, newChar] = m_charToByte.emplace(c, b);
            QCOMPARE(byByte->second, b);
        }
    }

    /// One start over a data file: refused above 32000 bytes, else loaded,
    /// saved, and loaded again to the same text.
    void startWithDataFile(const QByteArray &bytes, const QString &what)
    {
        Fixture f;
        f.writeFile(".dat", bytes);
        const bool loaded = f.load();
        if (bytes.size() > 32000) {
            QVERIFY2(!loaded, qPrintable(what));
            QCOMPARE(f.boxes.messageTexts(), QStringList{TooLong});
            QCOMPARE(f.readFile(".dat"), bytes);
            QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("scriblet.dat")});
            return;
        }
        QVERIFY2(loaded, qPrintable(what));
        QVERIFY2(f.boxes.messages.isEmpty(), qPrintable(what + f.boxes.messageTexts().join(u'|')));
        QVERIFY(f.parts().changes().isChanged());
        const QString text = f.view().text();
        f.parts().notes().save();
        QVERIFY2(f.boxes.messages.isEmpty(), qPrintable(f.boxes.messageTexts().join(u'|')));
        const QByteArray saved = f.readFile(".dat");
        if (isUtf8(bytes)) {
            QVERIFY2(saved == bytes, qPrintable(what + QStringLiteral(": UTF-8 file changed")));
        } else {
            // Read as Windows-1252 (one character per byte) or as mostly
            // UTF-8, written back so: the same bytes.
            if (text.size() == bytes.size())
                checkWindows1252(bytes, text);
            QVERIFY2(saved == bytes, qPrintable(what + QStringLiteral(": file not in UTF-8 changed")));
        }
        // The saved file is the program's own from now on: stable.
        Fixture again;
        again.writeFile(".dat", saved);
        if (saved.size() <= 32000) {
            QVERIFY(again.load());
            QCOMPARE(again.view().text(), text);
        }
    }

private slots:
    void dataFiles()
    {
        QRandomGenerator random(20261222);
        for (int i = 0; i < 250; ++i) {
            const qsizetype size = random.bounded(i % 5 == 0 ? 40000 : 600);
            const QByteArray bytes = i % 2 ? randomBytes(random, size) : randomUtf8(random, size);
            startWithDataFile(bytes, QStringLiteral("iteration %1, %2 bytes").arg(i).arg(size));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void dataFilesAtTheLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("utf8");
        for (int size : {0, 1, 31999, 32000, 32001}) {
            QTest::addRow("%d bytes of UTF-8", size) << size << true;
            QTest::addRow("%d bytes of Windows-1252", size) << size << false;
        }
    }
    void dataFilesAtTheLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, utf8);
        QRandomGenerator random(size + utf8);
        QByteArray bytes = utf8 ? randomUtf8(random, size) : randomBytes(random, size);
        if (!utf8 && size > 0)
            bytes[size / 2] = char(0xE9); // a lone lead byte: never valid UTF-8
        QCOMPARE(bytes.size(), size);
        QCOMPARE(isUtf8(bytes), utf8 || size == 0);
        startWithDataFile(bytes, QStringLiteral("%1 bytes").arg(size));
    }

    void settingsFiles()
    {
        static const QStringList keys = {Settings::Key::WordWrap, Settings::Key::Height, Settings::Key::Width,
            Settings::Key::FontName, Settings::Key::FontSize, Settings::Key::FontBold,
            Settings::Key::FontItalic, Settings::Key::ForeColor, Settings::Key::BackColor,
            Settings::Key::LeftJustify, Settings::Key::PrintLines};
        static const QStringList values = {QStringLiteral("99999999999999999999999"),
            QStringLiteral("-99999999999999999999"), QStringLiteral("-2147483649"),
            QStringLiteral("2147483648"), QStringLiteral("-1"), QStringLiteral(" 0"), QStringLiteral("1e400"),
            QStringLiteral("-0.0001"), QStringLiteral("9.75"), QStringLiteral("abc"), QStringLiteral(""),
            QStringLiteral("16777216"), QString(50000, u'7'), QStringLiteral("\"quoted\""),
            QStringLiteral("DejaVu Sans"), QString(300, u'x')};
        QRandomGenerator random(1995);
        const QRegularExpression numberForm(QStringLiteral("^( |-)[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?$"));
        for (int i = 0; i < 200; ++i) {
            QByteArray ini;
            const int lines = random.bounded(1, 30);
            for (int l = 0; l < lines; ++l) {
                switch (random.bounded(6)) {
                case 0: ini += "[Scriblet]"; break; // duplicated sections
                case 1: ini += "[Other]"; break;
                case 2: ini += randomBytes(random, random.bounded(i % 10 == 0 ? 20000 : 40)); break;
                case 3: ini += keys[random.bounded(int(keys.size()))].toUtf8(); break; // no "="
                default:
                    ini += (random.bounded(2) ? keys[random.bounded(int(keys.size()))]
                                              : keys[random.bounded(int(keys.size()))].toLower())
                               .toUtf8()
                        + '=' + values[random.bounded(int(values.size()))].toUtf8();
                }
                ini += random.bounded(4) ? "\n" : "\r\n";
            }
            const QString what = QStringLiteral("iteration %1").arg(i);
            Fixture f;
            f.writeFile(".ini", ini);
            if (i % 3 == 0)
                f.writeFile(".dat", "notes");
            QVERIFY2(f.load(), qPrintable(what));
            for (const auto &m : f.boxes.messages) {
                QCOMPARE(m.type, int(MessageBox::Exclamation));
                QVERIFY2(m.text.endsWith(u'.') && m.text.size() > 1, qPrintable(m.text));
            }
            if (i % 3 == 0)
                QCOMPARE(f.view().text(), QStringLiteral("notes"));
            f.window->closeUnattended();
            QVERIFY(f.ended);
            QVERIFY(f.ended);

            // What the exit wrote parses: every key once in the first
            // section, numbers in their written form, and it stays put.
            const QByteArray first = f.readFile(".ini");
            for (const QString &key : keys) {
                if (key == Settings::Key::FontName || key == Settings::Key::PrintLines)
                    continue;
                const QString value = storedValue(first, key);
                QVERIFY2(numberForm.match(value).hasMatch(), qPrintable(what + u' ' + key + u'=' + value));
            }
            // Every line that sets none of the keys is kept byte for byte.
            const QList<QByteArray> out = first.split('\n');
            for (const QByteArray &line : ini.split('\n')) {
                const QByteArray name = line.left(line.indexOf('=')).trimmed();
                const bool setsKey = line.contains('=')
                    && std::any_of(keys.begin(), keys.end(),
                        [&](const QString &k) { return name.compare(k.toUtf8(), Qt::CaseInsensitive) == 0; });
                QVERIFY2(
                    setsKey || out.contains(line), qPrintable(what + QStringLiteral(": a line was lost")));
            }
            Fixture again;
            again.writeFile(".ini", first);
            QVERIFY(again.load());

            QVERIFY2(
                again.boxes.messages.isEmpty(), qPrintable(what + again.boxes.messageTexts().join(u'|')));
            again.window->closeUnattended();
            QVERIFY(again.ended);
            QVERIFY2(again.readFile(".ini") == first, qPrintable(what + QStringLiteral(": settings drift")));
            QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("*.tmp")}).isEmpty());
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Refused sizes are reported once; the exit writes the real size, so the
    // next start is clean.
    void refusedSizesAreNotWrittenBack()
    {
        Fixture f;
        f.writeSettings({QStringLiteral("Height=-2147483649"), QStringLiteral("Width=99999999999")});
        QVERIFY(f.load());
        QCOMPARE(f.boxes.messageTexts(),
            QStringList(
                {QStringLiteral("Invalid property value."), QStringLiteral("Invalid property value.")}));
        f.window->closeUnattended();
        QVERIFY(f.ended);
        QVERIFY2(f.storedSetting(Settings::Key::Height).startsWith(u' '),
            qPrintable(f.storedSetting(Settings::Key::Height)));
        QVERIFY2(f.storedSetting(Settings::Key::Width).startsWith(u' '),
            qPrintable(f.storedSetting(Settings::Key::Width)));
    }

    // The first of duplicated sections and keys wins, whatever the case.
    void duplicatesReadTheFirst()
    {
        Fixture f;
        f.writeFile(".ini", "[scriblet]\nfontitalic=1\nFontItalic=0\n[Scriblet]\nFontItalic=0\nFontBold=0\n");
        QVERIFY(f.load());
        QVERIFY(f.view().fontItalic());
        QVERIFY(f.view().fontBold()); // FontBold=0 sits in the second section
    }
};

QTEST_MAIN(FuzzStartupTest)
#include "tst_fuzz_startup.moc"
