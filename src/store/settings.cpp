/*
 * Reads and writes the program's options as entries of one section in the profile at m_path. The
 * named getters and setters add the key and the default, and go through a few typed helpers; all
 * writes end in writeText(). There a value goes straight to the file, or into a list if the object
 * came from collecting(), and commit() then writes that list in one call.
 */
#include "store/settings.h"

#include "files/privateprofile.h"
#include "values/numbertext.h"

#include <QFileInfo>

bool Settings::exists() const
{
    return QFileInfo::exists(m_path);
}

void Settings::check() const
{
    PrivateProfile::checkUsable(m_path);
}

int Settings::readInt(const QString &key, int defaultValue) const
{
    return PrivateProfile::readInt(Section, key, defaultValue, m_path);
}

QString Settings::readText(const QString &key, const QString &defaultValue, int bufferSize) const
{
    QString value = PrivateProfile::readString(Section, key, defaultValue, bufferSize, m_path);
    // The characters before the first NUL are the value.
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return value;
}

double Settings::readNumber(const QString &key, const QString &defaultValue) const
{
    // The default is text too, so it goes through the same conversion as a stored value.
    return NumberText::leadingNumber(readText(key, defaultValue, ValueBuffer));
}

bool Settings::readFlag(const QString &key, bool defaultValue) const
{
    // True is stored as -1, but any number other than 0 reads as true.
    return readInt(key, defaultValue ? -1 : 0) != 0;
}

void Settings::writeInt(const QString &key, long long value) const
{
    writeText(key, NumberText::fromInt(value));
}

void Settings::writeSingle(const QString &key, float value) const
{
    writeText(key, NumberText::fromSingle(value));
}

void Settings::writeFlag(const QString &key, bool value) const
{
    writeInt(key, value ? -1 : 0);
}

void Settings::writeText(const QString &key, const QString &value) const
{
    if (!m_collected) {
        PrivateProfile::writeString(Section, key, value, m_path);
        return;
    }
    // A key set twice keeps its place and takes the later value, so the list holds each key once.
    for (auto &entry : *m_collected)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    m_collected->append({key, value});
}

Settings Settings::collecting() const
{
    // Only writes are collected. Reads on the copy still go to the file, so they don't show a
    // collected value before commit().
    Settings copy(m_path);
    copy.m_collected = std::make_shared<Entries>();
    return copy;
}

void Settings::commit() const
{
    // Does nothing on an object that writes directly or has collected nothing. The list is not
    // emptied, so a second commit() writes the same entries again.
    if (m_collected && !m_collected->isEmpty())
        PrivateProfile::writeStrings(Section, *m_collected, m_path);
}

bool Settings::wordWrap() const
{
    return readFlag(Key::WordWrap, false);
}

void Settings::setWordWrap(bool on) const
{
    writeFlag(Key::WordWrap, on);
}

int Settings::height(const QSize &screenTwips) const
{
    // Multiplying first keeps the integer division from losing the fraction: a height of 11520
    // gives 34560 / 4 = 8640, whereas 3 / 4 alone would be 0.
    return readInt(Key::Height, 3 * screenTwips.height() / 4);
}

void Settings::setHeight(int twips) const
{
    writeInt(Key::Height, twips);
}

int Settings::width(const QSize &screenTwips) const
{
    // Four fifths of the screen, multiplied first as in height(): 15360 gives 61440 / 5 = 12288.
    return readInt(Key::Width, 4 * screenTwips.width() / 5);
}

void Settings::setWidth(int twips) const
{
    writeInt(Key::Width, twips);
}

QString Settings::fontName() const
{
    return readText(Key::FontName, QStringLiteral("MS Sans Serif"), FontNameBuffer);
}

float Settings::fontSize() const
{
    return float(readNumber(Key::FontSize, QStringLiteral("9.75")));
}

bool Settings::fontBold() const
{
    // Bold is the one flag here that is on when nothing is stored.
    return readFlag(Key::FontBold, true);
}

bool Settings::fontItalic() const
{
    return readFlag(Key::FontItalic, false);
}

void Settings::setFontName(const QString &name) const
{
    writeText(Key::FontName, name);
}

void Settings::setFontSize(float points) const
{
    writeSingle(Key::FontSize, points);
}

void Settings::setFontBold(bool bold) const
{
    writeFlag(Key::FontBold, bold);
}

void Settings::setFontItalic(bool italic) const
{
    writeFlag(Key::FontItalic, italic);
}

int Settings::foreColor() const
{
    return NumberText::toLong(readNumber(Key::ForeColor, QStringLiteral("0")));
}

void Settings::setForeColor(int color) const
{
    writeInt(Key::ForeColor, color);
}

int Settings::backColor(int osMinorVersion) const
{
    // Only the value 95 selects the first default; every other number gets the second. It matters
    // only until a colour is stored.
    const QString defaultValue
        = osMinorVersion == 95 ? QStringLiteral("8454143") : QStringLiteral("16776960");
    return NumberText::toLong(readNumber(Key::BackColor, defaultValue));
}

void Settings::setBackColor(int color) const
{
    writeInt(Key::BackColor, color);
}

bool Settings::leftJustify() const
{
    return readFlag(Key::LeftJustify, false);
}

void Settings::setLeftJustify(bool on) const
{
    writeFlag(Key::LeftJustify, on);
}

int Settings::printLines() const
{
    return readInt(Key::PrintLines, 0);
}

void Settings::setPrintLines(int lines) const
{
    writeInt(Key::PrintLines, lines);
}
