#pragma once

#include <QList>
#include <QString>

class QWidget;

/// Keystroke strings: "+" Shift, "^" Ctrl, "%" Alt for the next key, braced
/// key names ({DEL}, {INSERT}, {BACKSPACE}, {TAB}, {ENTER}, {F5} ...), "~" Enter,
/// every other character typed as it is.
namespace SendKeys {

struct Stroke {
    int key = 0; ///< Qt::Key
    int modifiers = 0; ///< Qt::KeyboardModifiers
    QString text; ///< the character it types, if any
};

/// Throws PlatformError for a string that is not well formed.
QList<Stroke> parse(const QString &keys);

/// Delivers the strokes (press and release each). With wait they go to target
/// and are handled before it returns; otherwise they are queued and reach
/// whatever has the focus when they are processed (target if nothing has).
void deliver(QWidget *target, const QList<Stroke> &strokes, bool wait);

/// The focused widget; when the application has no focus, the widget that
/// last had it in fallback's window, or fallback itself.
QWidget *focusTarget(QWidget *fallback);

} // namespace SendKeys
