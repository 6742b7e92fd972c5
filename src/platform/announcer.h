#pragma once

#include <QString>

class QWidget;

/// Tells a screen reader something that shows nowhere near the focus: the
/// text comes as a notification of window, which screen readers speak at once.
namespace Announcer {
void announce(QWidget *window, const QString &text);
}
