#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

/// What the help window shows: the help file, filled in with the running
/// program's own folders and files, and on the first run a link back to
/// the notepad at its top.
struct HelpPage {
    QString file;
    /// Each {name} in the file stands for its text, escaped for HTML there.
    QList<std::pair<QString, QString>> fields;
    /// Set: the help starts with a "Show the notepad" link that runs it.
    std::function<void()> showNotepad;

    /// The address of the "Show the notepad" link.
    static QString showNotepadHref() { return QStringLiteral("scriblet:show-notepad"); }
    /// html, the help file's text, with the fields filled in and the link
    /// put first in its body.
    QString filledIn(QString html) const;
};
