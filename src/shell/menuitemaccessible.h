#pragma once

/// Menu items as a screen reader sees them: named by their captions, with
/// their keys in the form Orca reads (access key; the keys from the menu bar;
/// shortcut), so that it speaks the shortcut with each item.
namespace MenuItemAccessible {
/// Makes Qt build this interface for every item of a menu or the menu bar.
void install();
} // namespace MenuItemAccessible
