#pragma once

#include <QIcon>

/// The program's icon in every size it is drawn in.
QIcon programIcon();

class QWidget;

/// Makes programIcon() the application's icon, and so every window's, once
/// window has been painted for the first time: decoding its images is not
/// part of the time to the first picture.
void setProgramIconAfterFirstPaint(QWidget &window);
