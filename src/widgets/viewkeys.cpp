/*
 * Sorts key presses into menu shortcuts, editing keys and navigation keys, and reduces a key press
 * or the first code of committed text to the character code to type. The functions keep no state,
 * so they can be called in any order, and both code functions return 0 when there is nothing to
 * type.
 */
#include "widgets/viewkeys.h"

#include "widgets/keycodes.h"

#include <QKeyEvent>

namespace ViewKeys {

bool isMenuShortcut(const QKeyEvent *event)
{
    // matches() goes by the platform's own bindings, so a second binding such as Ctrl+Insert for
    // Copy counts too where the platform has it.
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Paste);
}

bool isEditingKey(const QKeyEvent *event)
{
    // Delete and Insert count with any modifier, so Shift+Delete can satisfy both this and
    // isMenuShortcut; Backspace needs Alt as its one modifier.
    return event->key() == Qt::Key_Delete || event->key() == Qt::Key_Insert
        || (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::AltModifier);
}

bool isNavigationKey(const QKeyEvent *event)
{
    // Every other binding the toolkit has (Ctrl+K, Ctrl+U, Ctrl+Backspace,
    // F14 to F20 ...) edits nothing here.
    static constexpr QKeySequence::StandardKey keys[] = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
    };
    for (const QKeySequence::StandardKey key : keys)
        if (event->matches(key))
            return true;
    return false;
}

int typedCode(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Tested before the modifiers, so Ctrl+Enter still gives 13. Qt reports Shift+Tab as
    // Key_Backtab, which gives 9 below.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return KeyCode::Enter;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return KeyCode::Tab;
    // Alt, Ctrl and the logo key with a letter or digit belong to the menus
    // and the window manager: they type nothing.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    // Comes after the modifier test, so Shift+Backspace gives 8 but Ctrl+Backspace gives 0.
    if (key == Qt::Key_Backspace)
        return KeyCode::Backspace;
    if (event->text().isEmpty())
        return 0;
    // toUcs4 joins a surrogate pair, so a character beyond U+FFFF yields one code instead of half
    // a pair.
    const uint code = event->text().toUcs4().value(0);
    return code >= 32 && code != 127 ? int(code) : 0;
}

int committedCode(uint first)
{
    // Only the first code is looked at: a committed CR LF gives a single 13.
    return first == '\t'                 ? KeyCode::Tab
        : first == '\r' || first == '\n' ? KeyCode::Enter
        : first >= 32 && first != 127    ? int(first)
                                         : 0;
}

} // namespace ViewKeys
