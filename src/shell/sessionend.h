#pragma once

class MainWindow;

/// Runs the exit sequence when the desktop session ends or the process gets
/// SIGTERM, SIGHUP or SIGINT, and saves the text when the connection to the
/// X server breaks. Call once, after the window is loaded.
void installSessionEndHandlers(MainWindow &window);
