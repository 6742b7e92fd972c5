#pragma once

#include <functional>

/// The last resort when a signal that ends the program is not acted on: the
/// window's thread, which runs the exit sequence, may be stuck. A thread of
/// its own waits a moment after the signal; when the window's thread has not
/// taken the signal by then, it runs the last save, which must not touch the
/// window (the latest recovery text), and ends the process.
namespace SignalWatchdog {

/// How long the window's thread has to take a signal.
constexpr int GraceMs = 1500;

/// Starts the watching thread, once for the process.
void install();
/// A signal arrived: called from the signal handler, async-signal-safe.
void signalArrived();
/// The window's thread has run the exit sequence for the signal.
void signalTaken();
/// What the last save does (on the watchdog's thread); replaces the one
/// before, and an empty function clears it.
void setLastSave(std::function<void()> save);

} // namespace SignalWatchdog
