#pragma once

#include <QList>
#include <QString>

/// One line of an earlier text shown against the window's text.
struct ComparedLine {
    enum Mark {
        Same, ///< in both
        Added, ///< only in the earlier text: a restore brings it back
        Removed, ///< only in the window's text: a restore takes it away
    };
    Mark mark = Same;
    QString text;
};

using ComparedLines = QList<ComparedLine>;
