#pragma once

class QWidget;

/// The frame each box of the program asks the window manager for. Qt turns
/// the window flags into Motif hints, which window managers follow to
/// different degrees: mutter, metacity, marco, fluxbox and icewm follow them;
/// xfwm4 keeps a close action on a box that asks for none; KWin keeps
/// minimise on every box; openbox keeps minimise, maximise and close on every
/// window whatever the hints say. Under openbox the boxes are therefore
/// typed as toolbar windows before they are mapped, which openbox frames
/// with their title and a close button alone.
namespace DialogFrame {

/// A title bar and nothing on it: no window menu, no minimise, maximise or
/// close button (the About box). Call before the box is first shown.
void titleBarOnly(QWidget &box);

/// A title bar with a close button only, the box kept above the program's
/// topmost window (message boxes, Find, the font and color dialogs). Call
/// before the box is first shown.
void closeButtonOnly(QWidget &box);

} // namespace DialogFrame
