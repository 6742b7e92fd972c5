#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

/// The settings file: section "Scriblet", its keys and their value forms.
/// Each key has one reader and one writer below, with its default and its
/// value form beside it, so callers never format or default a value
/// themselves. Readers and writers throw PlatformError on their own failure;
/// each caller reports or ignores it.
class Settings {
public:
    explicit Settings(const QString &iniFilePath = QString())
        : m_path(iniFilePath)
    {
    }

    static inline const QString Section = QStringLiteral("Scriblet");

    /// The key names as they stand in the file.
    struct Key {
        static inline const QString WordWrap = QStringLiteral("WordWrap");
        static inline const QString Height = QStringLiteral("Height");
        static inline const QString Width = QStringLiteral("Width");
        static inline const QString FontName = QStringLiteral("FontName");
        static inline const QString FontSize = QStringLiteral("FontSize");
        static inline const QString FontBold = QStringLiteral("FontBold");
        static inline const QString FontItalic = QStringLiteral("FontItalic");
        static inline const QString ForeColor = QStringLiteral("Forecolor");
        static inline const QString BackColor = QStringLiteral("Backcolor");
        static inline const QString LeftJustify = QStringLiteral("LeftJustify");
        static inline const QString PrintLines = QStringLiteral("PrntLines");
    };

    /// Buffer sizes of the text keys: at most size - 1 characters come back.
    static constexpr int FontNameBuffer = 50;
    static constexpr int ValueBuffer = 25;

    const QString &path() const { return m_path; }
    /// A copy whose writers only collect their keys, until commit() writes
    /// them all in one rewrite of the file.
    Settings collecting() const;
    /// Writes what a collecting copy gathered (nothing when the file holds
    /// it already); throws PlatformError.
    void commit() const;
    /// The file's existence marks that the program has run before.
    bool exists() const;
    /// Throws PlatformError when the file exists but cannot be used (not a
    /// regular file, far too large, unreadable): its keys then read as their
    /// defaults and it is never written over.
    void check() const;

    // ---- the keys ----
    /// Word wrap: a flag, off by default.
    bool wordWrap() const;
    void setWordWrap(bool on) const;
    /// The window's outer height in twips: an integer, three quarters of the
    /// screen's height by default.
    int height(const QSize &screenTwips) const;
    void setHeight(int twips) const;
    /// The window's outer width in twips: an integer, four fifths of the
    /// screen's width by default.
    int width(const QSize &screenTwips) const;
    void setWidth(int twips) const;
    /// The font's name: a text of at most 49 characters, "MS Sans Serif" by
    /// default.
    QString fontName() const;
    /// The font's size in points: a number read from text, 9.75 by default,
    /// written as a single-precision number.
    float fontSize() const;
    /// Bold: a flag, on by default.
    bool fontBold() const;
    /// Italic: a flag, off by default.
    bool fontItalic() const;
    void setFontName(const QString &name) const;
    void setFontSize(float points) const;
    void setFontBold(bool bold) const;
    void setFontItalic(bool italic) const;
    /// The text color: a number read from text and rounded, black by
    /// default, written as an integer. Throws "Overflow" out of range.
    int foreColor() const;
    void setForeColor(int color) const;
    /// The background color, read and written as the text color; its
    /// default is light yellow on a system whose minor version is 95 and
    /// cyan on any other.
    int backColor(int osMinorVersion) const;
    void setBackColor(int color) const;
    /// Left justify: a flag, off by default.
    bool leftJustify() const;
    void setLeftJustify(bool on) const;
    /// Printed lines per page: an integer, 0 (measure again) by default.
    int printLines() const;
    void setPrintLines(int lines) const;

    // ---- the value forms under the keys ----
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
    using Entries = QList<std::pair<QString, QString>>;
    QString m_path;
    /// The keys a collecting copy holds back, shared by its copies.
    std::shared_ptr<Entries> m_collected;
};
