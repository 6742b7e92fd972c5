#pragma once

#include "shell/mainwindow.h"

/// The running program's files: named after the executable and kept beside
/// it, or in the user's data directory ($XDG_DATA_HOME/scriblet) when the
/// program's own directory cannot be written (a system-wide install). The
/// help file is always read from beside the program.
ProgramLocation programLocationOfExecutable();
