/*
 * Reads and edits files of sections and key=value lines as lists of text lines. Nothing is cached:
 * each call loads the file anew, finds the section's header and searches up to the next header.
 * Reads go through readValue(), which tells a missing key from an empty value; a write changes the
 * list and stores the whole text again.
 */
#include "platform/privateprofile.h"

#include "platform/atomicfile.h"

#include <QFile>
#include <QStringList>

#include <limits>
#include <optional>

namespace PrivateProfile {
namespace {

struct Lines
{
    QStringList lines;
};

Lines readLines(const QString &fileName)
{
    Lines result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Drops just one final newline, matching the one a write adds, so repeated writes do not grow
    // the file.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (!text.isEmpty())
        result.lines = text.split(QLatin1Char('\n'));
    return result;
}

// Text after the closing bracket is ignored, so "[ Main ] x" gives "Main". A line like "[Main" is
// no header and stays part of the section above it.
std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// The first = separates, so "path=a=b" has the value "a=b". The value is handed back untrimmed,
// and is not touched when the key differs.
bool isKeyLine(const QString &line, const QString &key, QString *value = nullptr)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

/// Index of the first line of the first section called section, or -1.
qsizetype findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

/// One past the last line of the section that starts at header.
qsizetype sectionEnd(const QStringList &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && !sectionName(lines[i]))
        ++i;
    return i;
}

std::optional<QString> readValue(const QString &section, const QString &key, const QString &fileName)
{
    const QStringList lines = readLines(fileName).lines;
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return std::nullopt;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        QString value;
        if (isKeyLine(lines[i], key, &value)) {
            value = value.trimmed();
            // Quotes come off after trimming, so spaces inside them survive. The size check keeps
            // a lone quote from counting as both ends.
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

// Text without leading digits gives 0, not the caller's default: "abc" is 0, "12px" is 12.
int leadingInteger(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (t[i].unicode() - '0');
        // One above the int maximum leaves room for the next multiplication, and its negation is
        // exactly the int minimum: "-9999999999" ends as -2147483648.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max() + 1LL; // saturate, keep the sign test below
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                         const QString &fileName)
{
    const auto value = readValue(section, key, fileName);
    return value ? leadingInteger(*value) : defaultValue;
}

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, int bufferSize,
                                const QString &fileName)
{
    // The default is cut too: with bufferSize 5, "abcdef" returns "abcd". Sizes of 1 or less
    // return an empty string.
    const QString value = readValue(section, key, fileName).value_or(defaultValue);
    return value.left(qMax(0, bufferSize - 1));
}

void WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName)
{
    Lines file = readLines(fileName);
    QStringList &lines = file.lines;
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype header = findSection(lines, section);
    if (header < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    } else {
        const qsizetype end = sectionEnd(lines, header);
        qsizetype found = -1;
        for (qsizetype i = header + 1; i < end && found < 0; ++i)
            if (isKeyLine(lines[i], key))
                found = i;
        if (found >= 0) {
            // The whole line is replaced, so the key takes the caller's spelling; later duplicates
            // stay as they are.
            lines[found] = entry;
        } else {
            // New keys go after the section's last non-blank line.
            qsizetype at = end;
            // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, this
            // moves from 3 to 2, which keeps the blank line between the sections.
            while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    QString text = lines.join(QLatin1Char('\n'));
    text += QLatin1Char('\n');
    AtomicFile::write(fileName, text.toUtf8());
}

} // namespace PrivateProfile
