#pragma once

#include <QString>

/// The program's text separates lines with CR LF, in the data file, in the
/// views' text form and in every message.
inline constexpr QLatin1String LineBreak("\r\n");

/// text with every line ending (CR LF, a lone CR or LF) as a single LF.
inline QString withLineFeeds(QString text)
{
    return text.replace(LineBreak, QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

/// text with every line ending (CR LF, a lone CR or LF) as CR LF.
inline QString withLineBreaks(const QString &text)
{
    return withLineFeeds(text).replace(QLatin1Char('\n'), LineBreak);
}
