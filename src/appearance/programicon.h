#pragma once

#include <QIcon>

/// The program's icon in every size it is drawn in.
QIcon programIcon();
