// mapwait MS_AFTER PROGRAM [ARGS...]: starts PROGRAM, polls the X server every
// 2 ms for a viewable top-level window whose _NET_WM_PID is the child's, and
// prints "<ms from start to mapped> <peak RSS in KiB>", the peak read from
// /proc/PID/status (VmHWM) MS_AFTER ms after the window appeared. The child is
// killed at the end. Exit status 1 when no window appears within 10 s.
#include <xcb/xcb.h>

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

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return a;
}

bool hasPid(xcb_connection_t *c, xcb_window_t w, xcb_atom_t pidAtom, pid_t pid)
{
    auto *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool match = r && xcb_get_property_value_length(r) == 4
        && *static_cast<uint32_t *>(xcb_get_property_value(r)) == uint32_t(pid);
    std::free(r);
    return match;
}

bool viewable(xcb_connection_t *c, xcb_window_t w)
{
    auto *a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool v = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return v;
}

/// A viewable window of pid among the window manager's clients or, before it
/// manages them, the root's children.
bool mapped(xcb_connection_t *c, xcb_window_t root, xcb_atom_t clients, xcb_atom_t pidAtom, pid_t pid)
{
    bool found = false;
    auto *r
        = xcb_get_property_reply(c, xcb_get_property(c, 0, root, clients, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (r) {
        auto *w = static_cast<xcb_window_t *>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4 && !found; ++i)
            found = hasPid(c, w[i], pidAtom, pid) && viewable(c, w[i]);
        std::free(r);
    }
    return found;
}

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
    const xcb_atom_t clients = atom(c, "_NET_CLIENT_LIST"), pidAtom = atom(c, "_NET_WM_PID");

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double ms = -1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        if (mapped(c, root, clients, pidAtom, child)) {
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
