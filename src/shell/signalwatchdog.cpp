/*
 * Ends the process when a signal is not taken in time. A detached thread sleeps on a semaphore
 * that the signal handler posts, then gives the window's thread GraceMs to set a flag. Without the
 * flag it runs the last save and leaves through _exit, which skips exit handlers and static
 * destructors. install() has to run before the first signalArrived(), since it initialises the
 * semaphore.
 */
#include "shell/signalwatchdog.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace SignalWatchdog {

namespace {

sem_t arrived;
std::atomic<bool> taken{false};
std::mutex lastSaveMutex;
std::function<void()> lastSave;
std::once_flag installed;

void waitForTaken()
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(GraceMs);
    while (!taken && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20));
}

// One signal is enough: the window's thread either ends the program or is
// stuck.
void watch()
{
    // sem_wait also returns non-zero when a signal handler interrupts it, so the wait is repeated.
    while (::sem_wait(&arrived) != 0) { }
    waitForTaken();
    // Read again after the deadline, so a signal taken at the last moment still counts.
    if (taken)
        return;
    // Copied under the lock and run outside it, so a slow save does not block setLastSave().
    std::function<void()> save;
    {
        const std::lock_guard lock(lastSaveMutex);
        save = lastSave;
    }
    if (save)
        save();
    ::_exit(0);
}

} // namespace

void install()
{
    std::call_once(installed, [] {
        ::sem_init(&arrived, 0, 0);
        std::thread(watch).detach();
    });
}

void signalArrived()
{
    ::sem_post(&arrived);
}

void signalTaken()
{
    taken = true;
}

void setLastSave(std::function<void()> save)
{
    const std::lock_guard lock(lastSaveMutex);
    lastSave = std::move(save);
}

} // namespace SignalWatchdog
