/*
 * Turns a keystroke string into a list of strokes and sends them to widgets as Qt key events.
 * Parsing comes first and throws on a malformed string, so no key of a bad string is ever sent by
 * a caller that parses it whole before delivery. Delivery then either sends each stroke at once to
 * a given widget, or queues it and looks up the receiver when its turn comes. The events go
 * through Qt alone, so they reach this application's widgets and no other program.
 */
#include "desktop/sendkeys.h"

#include "values/platformerror.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace SendKeys {
namespace {

// The keys are in upper case, and parse() raises a name to upper case before looking it up, so
// "{tab}" works like "{TAB}".
const QHash<QString, int> &namedKeys()
{
    static const QHash<QString, int> keys = {
        {QStringLiteral("BACKSPACE"), Qt::Key_Backspace},
        {QStringLiteral("BS"), Qt::Key_Backspace},
        {QStringLiteral("BKSP"), Qt::Key_Backspace},
        {QStringLiteral("DEL"), Qt::Key_Delete},
        {QStringLiteral("DELETE"), Qt::Key_Delete},
        {QStringLiteral("INSERT"), Qt::Key_Insert},
        {QStringLiteral("INS"), Qt::Key_Insert},
        {QStringLiteral("TAB"), Qt::Key_Tab},
        {QStringLiteral("ENTER"), Qt::Key_Return},
        {QStringLiteral("ESC"), Qt::Key_Escape},
        {QStringLiteral("ESCAPE"), Qt::Key_Escape},
        {QStringLiteral("HOME"), Qt::Key_Home},
        {QStringLiteral("END"), Qt::Key_End},
        {QStringLiteral("LEFT"), Qt::Key_Left},
        {QStringLiteral("RIGHT"), Qt::Key_Right},
        {QStringLiteral("UP"), Qt::Key_Up},
        {QStringLiteral("DOWN"), Qt::Key_Down},
        {QStringLiteral("PGUP"), Qt::Key_PageUp},
        {QStringLiteral("PGDN"), Qt::Key_PageDown},
    };
    return keys;
}

// Gives the control character that a real press of the key would carry; keys such as Delete or the
// arrows type nothing and keep the literal, which is empty when parse() calls this.
QString textFor(int key, const QString &literal)
{
    switch (key) {
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QString(QChar(27));
    default: return literal;
    }
}

// Letters share one key whatever their case: 'a' becomes 'A', offset 0, so Qt::Key_A. A character
// outside printable ASCII has no key here, but parse() still puts it in the stroke's text.
int keyForCharacter(QChar c)
{
    const QChar upper = c.toUpper();
    if (upper.unicode() >= 'A' && upper.unicode() <= 'Z')
        return Qt::Key_A + (upper.unicode() - 'A');
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return c.unicode(); // Qt's keys for ASCII symbols are their codes
    return Qt::Key_unknown;
}

} // namespace

QList<Stroke> parse(const QString &keys)
{
    QList<Stroke> strokes;
    // Modifiers add up until the next key takes them: "+^a" is one stroke with Shift and Ctrl.
    // Those at the end of the string, with no key after them, yield no stroke.
    int modifiers = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        Stroke s;
        if (c == QLatin1Char('+')) {
            modifiers |= Qt::ShiftModifier;
            continue;
        } else if (c == QLatin1Char('^')) {
            modifiers |= Qt::ControlModifier;
            continue;
        } else if (c == QLatin1Char('%')) {
            modifiers |= Qt::AltModifier;
            continue;
        } else if (c == QLatin1Char('~')) {
            s.key = Qt::Key_Return;
        } else if (c == QLatin1Char('{')) {
            // "{}}" names the brace itself.
            qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            // The search starts two places on, so a name has at least one character: "{}" alone
            // finds no closing brace and throws.
            if (close < 0)
                throw PlatformError(QStringLiteral("Invalid procedure call"));
            const QString name = keys.mid(i + 1, close - i - 1);
            i = close;
            if (name.size() == 1) {
                s.key = keyForCharacter(name[0]);
                s.text = name;
            } else if (namedKeys().contains(name.toUpper())) {
                s.key = namedKeys().value(name.toUpper());
            } else if (name.size() >= 2 && name[0].toUpper() == QLatin1Char('F') && name.mid(1).toInt() >= 1
                && name.mid(1).toInt() <= 16) {
                // "{F5}" gives Qt::Key_F1 + 5 - 1, which is Qt::Key_F5. Text that is no number
                // converts to 0 and fails the range test, as "{F17}" does.
                s.key = Qt::Key_F1 + name.mid(1).toInt() - 1;
            } else {
                throw PlatformError(QStringLiteral("Invalid procedure call"));
            }
        } else {
            s.key = keyForCharacter(c);
            s.text = QString(c);
        }
        s.modifiers = modifiers;
        if (s.text.isEmpty())
            s.text = textFor(s.key, s.text);
        // With Ctrl or Alt a key is a command and types nothing: "^v" keeps its key but loses its
        // text. Shift changes letters only, so "+a" types "A" while "+1" still types "1".
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            s.text.clear();
        else if ((modifiers & Qt::ShiftModifier) && s.text.size() == 1 && s.text[0].isLetter())
            s.text = s.text.toUpper();
        strokes.append(s);
        modifiers = 0;
    }
    return strokes;
}

void deliver(QWidget *target, const QList<Stroke> &strokes, bool wait)
{
    for (const Stroke &s : strokes) {
        const auto mods = Qt::KeyboardModifiers(s.modifiers);
        if (wait) {
            // The target may go away while a key is handled.
            QPointer<QWidget> guard(target);
            QKeyEvent press(QEvent::KeyPress, s.key, mods, s.text);
            QCoreApplication::sendEvent(target, &press);
            if (!guard)
                return;
            QKeyEvent release(QEvent::KeyRelease, s.key, mods, s.text);
            QCoreApplication::sendEvent(target, &release);
        } else {
            // Queued keys reach whatever has the focus when they are processed.
            QPointer<QWidget> fallback(target);
            // Each stroke finds its receiver anew, so after a queued Tab has moved the focus, the
            // next stroke goes to the newly focused widget.
            QTimer::singleShot(0, qApp, [fallback, s, mods] {
                QWidget *to = focusTarget(fallback);
                if (!to)
                    return;
                QKeyEvent press(QEvent::KeyPress, s.key, mods, s.text);
                QCoreApplication::sendEvent(to, &press);
                QKeyEvent release(QEvent::KeyRelease, s.key, mods, s.text);
                QCoreApplication::sendEvent(to, &release);
            });
        }
    }
}

// The result is null when nothing has the focus, no modal window is open and fallback is null; a
// queued stroke is then dropped.
QWidget *focusTarget(QWidget *fallback)
{
    QWidget *w = QApplication::focusWidget();
    // While a modal window is open, keys reach it and nothing behind it, even
    // before the window manager has given it the focus.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !(w && modal->isAncestorOf(w)))
        return modal->focusWidget() ? modal->focusWidget() : modal;
    if (w)
        return w;
    if (fallback && fallback->focusWidget())
        return fallback->focusWidget();
    return fallback;
}

} // namespace SendKeys
