#pragma once

#include "values/comparedline.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>

/// What the Earlier Texts dialog shows: one entry per earlier text, newest
/// first, and each text itself only once it is selected, compared with the
/// window's, in the window's font and colours.
struct EarlierTextsOffer {
    QStringList entries;
    /// The lines of entry i's text against the window's; read when asked.
    std::function<ComparedLines(int)> linesOf;
    QFont font;
    QColor foreColor, backColor;
};
