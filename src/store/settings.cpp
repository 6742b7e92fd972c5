#include "store/settings.h"

#include "platform/numbertext.h"
#include "platform/privateprofile.h"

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
    return NumberText::leadingNumber(readText(key, defaultValue, ValueBuffer));
}

bool Settings::readFlag(const QString &key, bool defaultValue) const
{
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
    PrivateProfile::writeString(Section, key, value, m_path);
}
