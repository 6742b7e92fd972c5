// mapwait MS_AFTER PROGRAM [ARGS...]: starts PROGRAM, polls the X server every
// 2 ms for a viewable top-level window whose _NET_WM_PID is the child's, and
// prints "<ms from start to mapped> <peak RSS in KiB>", the peak read from
// /proc/PID/status (VmHWM) MS_AFTER ms after the window appeared. The child is
// killed at the end. Exit status 1 when no window appears within 10 s.
#include "xclients.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long peakKiB(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapwait MS_AFTER PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double ms = -1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        if (xclients::mappedWindow(c, root, child) != XCB_WINDOW_NONE) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (ms >= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[1])));
    const long kib = peakKiB(child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (ms < 0)
        return 1;
    std::printf("%.1f %ld\n", ms, kib);
    return 0;
}
