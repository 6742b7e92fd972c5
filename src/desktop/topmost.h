#pragma once

class QWidget;

/// The window manager's "above" band for a top-level window.
namespace Topmost {

bool isSet(const QWidget &window);

/// Puts window into (true) or out of (false) the band. Asking for the state it
/// already has does nothing; a mapped window changes state without a re-map,
/// so it keeps its position, size and maximised state.
void set(QWidget &window, bool topmost);

} // namespace Topmost
