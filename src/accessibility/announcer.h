#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

/// Tells a screen reader something that shows nowhere near the focus: the
/// text comes as a notification of window, which screen readers speak at once.
namespace Announcer {
void announce(QWidget *window, const QString &text);

/// A notice of something that happened elsewhere, not at the user's key:
/// it is told once the user has paused typing, so that the next key's echo
/// does not cut it off, and stays readable as the accessible description
/// of where (the text the user types in, which a screen reader's Where Am
/// I reads with it) until the user's next edit.
void notice(QPlainTextEdit *where, const QString &text);
} // namespace Announcer
