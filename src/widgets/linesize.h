#pragma once

#include <QStringView>
#include <QtGlobal>

#include <functional>

/// The size one line of text (its line break not included) takes in the file
/// it is written to. A file keeps its own encoding while every character of
/// the text fits it; a text with a character it cannot hold is written in the
/// fallback encoding instead, so both sizes are kept.
struct LineSize {
    qint64 bytes = 0; ///< in the file's encoding
    qint64 fallbackBytes = 0; ///< in the encoding used when the text does not fit
    bool fits = true; ///< every character of the line has a form in the file's encoding
};

/// Measures one line; given by the owner of the file's encoding.
using LineSizer = std::function<LineSize(QStringView line)>;
