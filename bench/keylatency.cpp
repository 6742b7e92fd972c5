// keylatency [-s KEYS] [-w WARMUP] [-n KEYS] [-g WxH] [-i MS] PROGRAM [ARGS...]: starts
// PROGRAM, waits for its top-level window (_NET_WM_PID), sizes and focuses it,
// presses the -s keys once (say "ctrl+End" or "ctrl+Home Down*200 Insert"),
// then types WARMUP + KEYS characters of a sentence through XTEST, one at a
// time. Each key is timed from the fake press to the first DAMAGE event of the
// window or any window inside it (the character drawn), and the next key waits
// until the window has been quiet for 40 ms (and, with -i, until MS have passed
// since the key before: a typist who pauses between keys). Prints "<median> <p90> <max>" in
// ms over the KEYS keys after the warm-up; with KEYLATENCY_VERBOSE set, every
// sample goes to stderr. The child gets SIGTERM at the end. Exit status 1 when no
// window appears or a key brings no damage within 2 s.
#include "xclients.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What is typed: words and blanks, so that a wrapped paragraph wraps anew.
constexpr char Sentence[] = "the quick brown fox jumps over a lazy dog ";

struct Options {
    std::string setupKeys;
    int warmup = 10;
    int keys = 40;
    uint16_t width = 800, height = 600;
    /// The least time from one key to the next.
    std::chrono::milliseconds interval{0};
    char **program = nullptr;
};

std::optional<Options> parseOptions(int argc, char *argv[])
{
    Options o;
    int opt;
    while ((opt = getopt(argc, argv, "+s:w:n:g:i:")) != -1) {
        switch (opt) {
        case 's': o.setupKeys = optarg; break;
        case 'w': o.warmup = std::atoi(optarg); break;
        case 'n': o.keys = std::atoi(optarg); break;
        case 'i': o.interval = std::chrono::milliseconds(std::atoi(optarg)); break;
        case 'g':
            if (std::sscanf(optarg, "%hux%hu", &o.width, &o.height) != 2)
                return std::nullopt;
            break;
        default: return std::nullopt;
        }
    }
    if (optind >= argc || o.keys < 1 || o.warmup < 0)
        return std::nullopt;
    o.program = argv + optind;
    return o;
}

struct NamedKey {
    const char *name;
    xcb_keysym_t keysym;
};
constexpr NamedKey namedKeys[] = {
    {"Home", 0xff50},
    {"Left", 0xff51},
    {"Up", 0xff52},
    {"Right", 0xff53},
    {"Down", 0xff54},
    {"End", 0xff57},
    {"Insert", 0xff63},
    {"Return", 0xff0d},
    {"ctrl", 0xffe3},
    {"shift", 0xffe1},
};

std::optional<xcb_keysym_t> keysymOf(const std::string &name)
{
    if (name.size() == 1 && name[0] >= 0x20 && name[0] < 0x7f)
        return xcb_keysym_t(name[0]);
    for (const NamedKey &k : namedKeys)
        if (name == k.name)
            return k.keysym;
    return std::nullopt;
}

class Session {
public:
    explicit Session(xcb_connection_t *c)
        : m_c(c)
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root)
    {
        readKeyboardMapping();
    }

    bool extensionsPresent()
    {
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_c, &xcb_test_id);
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!test || !test->present || !damage || !damage->present)
            return false;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        return true;
    }

    bool waitForWindow(pid_t pid)
    {
        const auto start = Clock::now();
        while (Clock::now() - start < 10s) {
            m_window = xclients::mappedWindow(m_c, m_root, pid);
            if (m_window != XCB_WINDOW_NONE)
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    void prepareWindow(uint16_t width, uint16_t height)
    {
        const uint32_t size[] = {width, height};
        xcb_configure_window(m_c, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        activate();
        watchDamage(m_window);
        xcb_flush(m_c);
        settle(300ms);
    }

    /// Presses the space-separated keys ("ctrl+End", "Down*200") once each.
    bool pressSetupKeys(const std::string &keys)
    {
        size_t at = 0;
        while (at < keys.size()) {
            size_t end = keys.find(' ', at);
            if (end == std::string::npos)
                end = keys.size();
            if (end > at && !pressCombination(keys.substr(at, end - at)))
                return false;
            at = end + 1;
        }
        xcb_flush(m_c);
        settle(300ms);
        return true;
    }

    /// Milliseconds from the press of the character to the first damage, or
    /// nothing when no damage comes within 2 s.
    std::optional<double> timeKey(char character)
    {
        const xcb_keycode_t code = keycodeOf(xcb_keysym_t(character));
        const auto start = Clock::now();
        fakeKey(XCB_KEY_PRESS, code);
        xcb_flush(m_c);
        const bool damaged = waitForDamage(start + 2s);
        const auto end = Clock::now();
        fakeKey(XCB_KEY_RELEASE, code);
        xcb_flush(m_c);
        settle(40ms);
        if (!damaged)
            return std::nullopt;
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    /// Lets the window be until then (its caret blinking, a write between
    /// keys), then waits until it is quiet again: what it drew meanwhile is
    /// not taken for the next key's damage.
    void idleUntil(Clock::time_point until)
    {
        while (Clock::now() < until)
            waitForDamage(until);
        settle(40ms);
    }

private:
    void readKeyboardMapping()
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        m_minKeycode = setup->min_keycode;
        auto *r = xcb_get_keyboard_mapping_reply(m_c,
            xcb_get_keyboard_mapping(m_c, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
            nullptr);
        if (!r)
            return;
        m_perKeycode = r->keysyms_per_keycode;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(r);
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
        std::free(r);
    }

    /// The keycode whose unshifted keysym is keysym, 0 if none.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const
    {
        for (size_t i = 0; m_perKeycode > 0 && i < m_keysyms.size(); i += m_perKeycode)
            if (m_keysyms[i] == keysym)
                return xcb_keycode_t(m_minKeycode + i / m_perKeycode);
        return 0;
    }

    void fakeKey(uint8_t type, xcb_keycode_t code)
    {
        xcb_test_fake_input(m_c, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }

    /// One token: keys joined by '+', pressed together, optionally "*COUNT".
    bool pressCombination(const std::string &token)
    {
        const size_t star = token.find('*');
        const std::string combination = token.substr(0, star);
        const int repeat = star == std::string::npos ? 1 : std::atoi(token.c_str() + star + 1);
        std::vector<xcb_keycode_t> codes;
        for (size_t at = 0; at < combination.size();) {
            size_t plus = combination.find('+', at + 1); // a '+' first is the key itself
            if (plus == std::string::npos)
                plus = combination.size();
            const std::optional<xcb_keysym_t> keysym = keysymOf(combination.substr(at, plus - at));
            if (!keysym || keycodeOf(*keysym) == 0) {
                std::fprintf(stderr, "keylatency: unknown key in '%s'\n", token.c_str());
                return false;
            }
            codes.push_back(keycodeOf(*keysym));
            at = plus + 1;
        }
        for (int i = 0; i < repeat; ++i) {
            for (xcb_keycode_t code : codes)
                fakeKey(XCB_KEY_PRESS, code);
            for (auto code = codes.rbegin(); code != codes.rend(); ++code)
                fakeKey(XCB_KEY_RELEASE, *code);
        }
        return true;
    }

    void activate()
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_window;
        event.type = xclients::atom(m_c, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2; // from a pager: always obeyed
        xcb_send_event(m_c, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&event));
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
    }

    /// Damage reports for window and every window inside it: a toolkit may
    /// draw into a child window of its own.
    void watchDamage(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        auto *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr);
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            watchDamage(children[i]);
        std::free(tree);
    }

    /// Reads events until deadline; true at the first damage.
    bool waitForDamage(Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
                const bool damage = (event->response_type & 0x7f) == m_damageEvent;
                std::free(event);
                if (damage)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_c))
                return false;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, int(left.count() / 1000) + 1);
        }
    }

    /// Waits until no damage came for quiet (at most 5 s).
    void settle(Clock::duration quiet)
    {
        const auto limit = Clock::now() + 5s;
        while (Clock::now() < limit && waitForDamage(std::min(limit, Clock::now() + quiet))) { }
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    uint8_t m_damageEvent = 0;
    xcb_keycode_t m_minKeycode = 0;
    int m_perKeycode = 0;
    std::vector<xcb_keysym_t> m_keysyms;
};

double nearestRank(const std::vector<double> &sorted, double fraction)
{
    const size_t rank = size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double median(const std::vector<double> &sorted)
{
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

/// Times the keys; an empty list when one of them brought no damage.
std::vector<double> typeSentence(Session &session, const Options &o, bool verbose)
{
    std::vector<double> samples;
    for (int i = 0; i < o.warmup + o.keys; ++i) {
        const auto next = Clock::now() + o.interval;
        const std::optional<double> ms = session.timeKey(Sentence[i % (sizeof Sentence - 1)]);
        if (!ms) {
            std::fprintf(stderr, "keylatency: key %d brought no damage\n", i + 1);
            return {};
        }
        if (verbose)
            std::fprintf(stderr, "%s%.3f\n", i < o.warmup ? "warm-up " : "", *ms);
        if (i >= o.warmup)
            samples.push_back(*ms);
        if (o.interval.count() > 0)
            session.idleUntil(next);
    }
    return samples;
}

int run(xcb_connection_t *c, const Options &o, pid_t child)
{
    Session session(c);
    if (!session.extensionsPresent()) {
        std::fprintf(stderr, "keylatency: the X server lacks XTEST or DAMAGE\n");
        return 2;
    }
    if (!session.waitForWindow(child)) {
        std::fprintf(stderr, "keylatency: no window of %s\n", o.program[0]);
        return 1;
    }
    session.prepareWindow(o.width, o.height);
    if (!session.pressSetupKeys(o.setupKeys))
        return 2;
    std::vector<double> samples = typeSentence(session, o, std::getenv("KEYLATENCY_VERBOSE") != nullptr);
    if (samples.empty())
        return 1;
    std::sort(samples.begin(), samples.end());
    std::printf("%.2f %.2f %.2f\n", median(samples), nearestRank(samples, 0.9), samples.back());
    return 0;
}

/// SIGTERM (a program may save what was typed, for the caller to check), then
/// SIGKILL after 3 s.
void stop(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(10ms);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(
            stderr, "usage: keylatency [-s KEYS] [-w WARMUP] [-n KEYS] [-g WxH] [-i MS] PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        execvp(options->program[0], options->program);
        _exit(127);
    }
    const int status = run(c, *options, child);
    stop(child);
    xcb_disconnect(c);
    return status;
}
