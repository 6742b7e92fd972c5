// Small xcb helpers shared by the benchmark tools: atoms and the top-level
// window a child process maps.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <sys/types.h>

namespace xclients {

// Passes 0 for only_if_exists, so the server creates a name it does not know yet; XCB_ATOM_NONE
// comes back when the request gets no reply.
inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return a;
}

inline bool hasPid(xcb_connection_t *c, xcb_window_t w, xcb_atom_t pidAtom, pid_t pid)
{
    // Asks for one 32-bit unit at most. A property that is missing or not a CARDINAL comes back
    // with length 0 and fails the test for 4 bytes.
    auto *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool match = r && xcb_get_property_value_length(r) == 4
        && *static_cast<uint32_t *>(xcb_get_property_value(r)) == uint32_t(pid);
    std::free(r);
    return match;
}

inline bool viewable(xcb_connection_t *c, xcb_window_t w)
{
    auto *a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    // Viewable means that the window and all its ancestors are mapped; a window already destroyed
    // gives no reply and counts as not viewable.
    const bool v = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return v;
}

/// A viewable window of pid among the window manager's clients, or
/// XCB_WINDOW_NONE.
inline xcb_window_t mappedWindow(xcb_connection_t *c, xcb_window_t root, pid_t pid)
{
    // Looked up on the first call only, so every later call has to use a connection to the same X
    // server.
    static const xcb_atom_t clients = atom(c, "_NET_CLIENT_LIST"), pidAtom = atom(c, "_NET_WM_PID");
    xcb_window_t found = XCB_WINDOW_NONE;
    auto *r
        = xcb_get_property_reply(c, xcb_get_property(c, 0, root, clients, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (r) {
        auto *w = static_cast<xcb_window_t *>(xcb_get_property_value(r));
        // The length is in bytes, 4 to a window id: 12 bytes are three windows. The pid is tested
        // first, which spares other programs' windows the second round trip.
        for (int i = 0; i < xcb_get_property_value_length(r) / 4 && found == XCB_WINDOW_NONE; ++i)
            if (hasPid(c, w[i], pidAtom, pid) && viewable(c, w[i]))
                found = w[i];
        std::free(r);
    }
    return found;
}

} // namespace xclients
