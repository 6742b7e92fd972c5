#pragma once

#include <QtGlobal>

class QKeyEvent;

/// Which keys a text view acts on itself, which it leaves to the window's
/// menus and the window manager, and the character code a typed key carries.
namespace ViewKeys {

/// Undo, redo, cut, copy and paste: the Edit menu's, never the view's own.
bool isMenuShortcut(const QKeyEvent *event);
/// Delete, Insert and Alt+Backspace: the view handles them itself, whatever
/// shortcut they would also match.
bool isEditingKey(const QKeyEvent *event);
/// Caret movement and selection.
bool isNavigationKey(const QKeyEvent *event);
/// The character code the key types: 13 for Enter, 9 for Tab, 8 for
/// Backspace, the character otherwise; 0 for a key that types nothing.
int typedCode(const QKeyEvent *event);
/// The character code of a committed character that starts with first: 9
/// for a tab, 13 for a line break, 0 for a control character.
int committedCode(uint first);

} // namespace ViewKeys
