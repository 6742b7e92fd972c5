#pragma once

#include <QString>

/// The text both views show while there is no data file.
QString welcomeText();
