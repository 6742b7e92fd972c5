// firstpaint [-d] PROGRAM [ARGS...]: starts PROGRAM and times it to the first
// full paint of its window at its final size: a DAMAGE rectangle of the
// program's top-level window (_NET_WM_PID) that covers the whole window as it
// is then. A window that is drawn whole again at another size (mapped at one
// size, then resized) counts from its last full paint; the window is final once
// 1 s passes (10 s with -d) without another. Prints
// "<ms> <full paints> <width>x<height>", the size that of the last full paint.
// With -d the program runs under callgrind (the caller starts it through
// valgrind) and each full paint dumps its counts with callgrind_control, so
// the first <full paints> dumps hold every instruction to the final paint.
// The child is killed at the end. Exit status 1 when no full paint comes
// within 60 s.
#include "xclients.h"

#include <xcb/damage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Watch {
    xcb_connection_t *c;
    xcb_window_t root;
    uint8_t damageEvent = 0;
    std::map<xcb_window_t, bool> windows; ///< watched top-level windows: whether they are the child's
};

void watchWindow(Watch &w, xcb_window_t window)
{
    if (w.windows.count(window))
        return;
    w.windows[window] = false;
    const xcb_damage_damage_t damage = xcb_generate_id(w.c);
    xcb_damage_create(w.c, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(w.c);
}

/// The window's size when area covers all of it, else nothing.
bool coversWindow(xcb_connection_t *c, xcb_window_t window, const xcb_rectangle_t &area, std::string &size)
{
    auto *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const bool covers = g && area.x <= 0 && area.y <= 0 && area.x + area.width >= g->width
        && area.y + area.height >= g->height;
    if (covers)
        size = std::to_string(g->width) + "x" + std::to_string(g->height);
    std::free(g);
    return covers;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool dump = argc > 1 && std::strcmp(argv[1], "-d") == 0;
    char **program = argv + 1 + (dump ? 1 : 0);
    if (!*program) {
        std::fprintf(stderr, "usage: firstpaint [-d] PROGRAM [ARGS...]\n");
        return 2;
    }
    Watch w{xcb_connect(nullptr, nullptr), 0};
    if (xcb_connection_has_error(w.c))
        return 2;
    w.root = xcb_setup_roots_iterator(xcb_get_setup(w.c)).data->root;
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(w.c, &xcb_damage_id);
    if (!ext || !ext->present)
        return 2;
    w.damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(w.c, xcb_damage_query_version(w.c, 1, 1), nullptr));
    // Top-level windows are watched from their creation, before anything is drawn.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(w.c, w.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(w.c);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    const xcb_atom_t pidAtom = xclients::atom(w.c, "_NET_WM_PID");
    double lastMs = -1;
    int fullPaints = 0;
    std::string size;
    const auto quiet = dump ? 10s : 1s;
    auto deadline = start + 60s;
    while (Clock::now() < deadline && !xcb_connection_has_error(w.c)) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(w.c)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                watchWindow(w, reinterpret_cast<xcb_create_notify_event_t *>(event)->window);
            } else if (type == w.damageEvent) {
                auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                auto found = w.windows.find(d->drawable);
                if (found != w.windows.end() && !found->second)
                    found->second = xclients::hasPid(w.c, d->drawable, pidAtom, child);
                if (found != w.windows.end() && found->second
                    && coversWindow(w.c, d->drawable, d->area, size)) {
                    lastMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    ++fullPaints;
                    if (std::getenv("FIRSTPAINT_VERBOSE"))
                        std::fprintf(
                            stderr, "full paint %d: %.1f ms, %s\n", fullPaints, lastMs, size.c_str());
                    if (dump)
                        std::system(
                            ("callgrind_control -d " + std::to_string(child) + " >/dev/null").c_str());
                    deadline = Clock::now() + quiet;
                }
            }
            std::free(event);
        }
        pollfd fd{xcb_get_file_descriptor(w.c), POLLIN, 0};
        poll(&fd, 1, 20);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(w.c);
    if (fullPaints == 0)
        return 1;
    std::printf("%.1f %d %s\n", lastMs, fullPaints, size.c_str());
    return 0;
}
