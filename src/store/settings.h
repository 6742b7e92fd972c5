#pragma once

#include <QString>

/// The settings file: section "Scriblet", its keys and their value forms.
/// Callers never format a value themselves.
class Settings {
public:
    explicit Settings(const QString &iniFilePath = QString())
        : m_path(iniFilePath)
    {
    }

    static inline const QString Section = QStringLiteral("Scriblet");

    static inline const QString WordWrap = QStringLiteral("WordWrap");
    static inline const QString Height = QStringLiteral("Height");
    static inline const QString Width = QStringLiteral("Width");
    static inline const QString fontName = QStringLiteral("FontName");
    static inline const QString fontSize = QStringLiteral("FontSize");
    static inline const QString fontBold = QStringLiteral("FontBold");
    static inline const QString fontItalic = QStringLiteral("FontItalic");
    static inline const QString Forecolor = QStringLiteral("Forecolor");
    static inline const QString Backcolor = QStringLiteral("Backcolor");
    static inline const QString LeftJustify = QStringLiteral("LeftJustify");
    static inline const QString PrntLines = QStringLiteral("PrntLines");

    /// Buffer sizes of the text keys: at most size - 1 characters come back.
    static constexpr int FontNameBuffer = 50;
    static constexpr int ValueBuffer = 25;

    const QString &path() const { return m_path; }
    /// The file's existence marks that the program has run before.
    bool exists() const;
    /// Throws PlatformError when the file exists but cannot be used (not a
    /// regular file, far too large, unreadable): its keys then read as their
    /// defaults and it is never written over.
    void check() const;

    int readInt(const QString &key, int defaultValue) const;
    QString readText(const QString &key, const QString &defaultValue, int bufferSize) const;
    /// A text key taken as a decimal number (its leading number, 0 if none).
    double readNumber(const QString &key, const QString &defaultValue) const;
    bool readFlag(const QString &key, bool defaultValue) const;

    /// Writers throw PlatformError when the file cannot be written.
    void writeInt(const QString &key, long long value) const;
    void writeSingle(const QString &key, float value) const;
    void writeFlag(const QString &key, bool value) const;
    void writeText(const QString &key, const QString &value) const;

private:
    QString m_path;
};
