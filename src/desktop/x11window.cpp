#include "desktop/x11window.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// How long the start waits for the window manager to say what frame it will
// put around the window.
constexpr int FrameAnswerMs = 100;

xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(key.size()), key.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    known.insert(key, value);
    return value;
}

// The native window of a created top-level widget, or 0.
xcb_window_t nativeWindow(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && handle->handle() ? xcb_window_t(handle->winId()) : 0;
}

// The 32-bit items of a window's property of type, empty when not set.
QList<quint32> readItems(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, property, type, 0, 4096);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    QList<quint32> out;
    if (!reply || reply->format != 32)
        return out;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    const int items = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < items; ++i)
        out.append(data[i]);
    return out;
}

// The items of a property of a created top-level widget, its type given by
// name ("CARDINAL", "ATOM"): none off X11 or before the window exists.
std::optional<QList<quint32>> propertyItems(const QWidget &window, const char *name, const char *type)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return std::nullopt;
    return readItems(c, w, atom(c, name), atom(c, type));
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The window that holds w among the root window's children: its frame, or w
// itself when it has none.
xcb_window_t topLevelOf(xcb_connection_t *c, xcb_window_t w)
{
    const xcb_window_t root = rootWindow(c);
    for (int depth = 0; depth < 16; ++depth) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return w;
        w = tree->parent;
    }
    return w;
}

// True when w is shown above other: the order of the root's children, which
// is what the screen shows (a window manager's stacking list may lag behind).
bool stackedAbove(xcb_connection_t *c, xcb_window_t w, xcb_window_t other)
{
    const xcb_window_t a = topLevelOf(c, w), b = topLevelOf(c, other);
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow(c)), nullptr), &std::free);
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int at = -1, otherAt = -1; // bottom to top
    for (int i = 0; i < count; ++i) {
        if (children[i] == a)
            at = i;
        if (children[i] == b)
            otherAt = i;
    }
    return at > otherAt && otherAt >= 0;
}

// The items of a property of the root window.
QList<quint32> rootItems(xcb_connection_t *c, const char *name, xcb_atom_t type)
{
    return readItems(c, rootWindow(c), atom(c, name), type);
}

} // namespace

namespace X11Window {

std::optional<QMargins> frameExtents(const QWidget &window)
{
    // Left, right, top, bottom in the screen's pixels.
    const std::optional<QList<quint32>> e = propertyItems(window, "_NET_FRAME_EXTENTS", "CARDINAL");
    if (!e || e->size() != 4)
        return std::nullopt;
    const qreal ratio = window.windowHandle()->devicePixelRatio();
    auto logical = [ratio](quint32 v) { return qRound(v / ratio); };
    return QMargins(logical(e->at(0)), logical(e->at(2)), logical(e->at(1)), logical(e->at(3)));
}

std::optional<bool> hasState(const QWidget &window, const char *state)
{
    // Only a window the window manager manages (it has set WM_STATE) has a
    // state of its own; an unmapped one takes its state from Qt's flags.
    const std::optional<QList<quint32>> managed = propertyItems(window, "WM_STATE", "WM_STATE");
    if (!managed || managed->isEmpty())
        return std::nullopt;
    const std::optional<QList<quint32>> states = propertyItems(window, "_NET_WM_STATE", "ATOM");
    return states && states->contains(atom(connection(), state));
}

namespace {

// A message about window w to the window manager, with 32-bit data.
xcb_client_message_event_t clientMessage(xcb_connection_t *c, xcb_window_t w, const char *type)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = atom(c, type);
    return event;
}

void sendToRoot(xcb_connection_t *c, const xcb_client_message_event_t &event)
{
    xcb_send_event(c, 0, rootWindow(c),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace

std::optional<QMargins> requestFrameExtents(QWidget &window)
{
    xcb_connection_t *c = connection();
    if (!c || window.isVisible())
        return std::nullopt;
    // Only a window manager that lists the request answers it.
    if (!rootItems(c, "_NET_SUPPORTED", XCB_ATOM_ATOM).contains(atom(c, "_NET_REQUEST_FRAME_EXTENTS")))
        return std::nullopt;
    window.winId(); // the native window, not mapped yet
    sendToRoot(c, clientMessage(c, nativeWindow(window), "_NET_REQUEST_FRAME_EXTENTS"));
    // The answer is the property, set within a millisecond or two; without
    // it in time the frame is learnt once the window is mapped, as ever.
    const QDeadlineTimer deadline(FrameAnswerMs);
    do {
        if (std::optional<QMargins> frame = frameExtents(window))
            return frame;
        QThread::usleep(500);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

bool iconify(const QWidget &window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w || !window.isVisible())
        return false;
    xcb_client_message_event_t event = clientMessage(c, w, "WM_CHANGE_STATE");
    event.data.data32[0] = 3; // IconicState
    sendToRoot(c, event);
    return true;
}

std::optional<bool> isStackedAbove(const QWidget &window, const QWidget &sibling)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window), other = nativeWindow(sibling);
    if (!c || !w || !other || !window.isVisible() || !sibling.isVisible())
        return std::nullopt;
    return stackedAbove(c, w, other);
}

bool requestStackAbove(const QWidget &window, const QWidget &sibling)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window), below = nativeWindow(sibling);
    if (!c || !w || !below || !window.isVisible() || !sibling.isVisible()
        || !rootItems(c, "_NET_SUPPORTED", XCB_ATOM_ATOM).contains(atom(c, "_NET_RESTACK_WINDOW")))
        return false;
    xcb_client_message_event_t event = clientMessage(c, w, "_NET_RESTACK_WINDOW");
    event.data.data32[0] = 2; // as a pager asks: a change of order only, no focus
    event.data.data32[1] = below;
    event.data.data32[2] = XCB_STACK_MODE_ABOVE;
    sendToRoot(c, event);
    return true;
}

bool giveFocus(const QWidget &window, quint32 userTime)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w || !window.isVisible())
        return false;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, w, userTime ? userTime : XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
}

std::optional<bool> hasInputFocus(const QWidget &window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return std::nullopt;
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    if (!focus)
        return std::nullopt;
    return focus->focus == w;
}

void requestState(const QWidget &window, const char *state, bool on)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return;
    xcb_client_message_event_t event = clientMessage(c, w, "_NET_WM_STATE");
    event.data.data32[0] = on ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    event.data.data32[1] = atom(c, state);
    event.data.data32[3] = 1; // the request comes from a normal program
    sendToRoot(c, event);
}

bool serverAnswers()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return answers;
}

quint32 serverTime()
{
    if (!connection())
        return 0;
    // A connection of its own, so that the property event below is read here
    // and not by the toolkit: a zero-length append to a window's property
    // changes nothing and comes back with the server's time.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const auto close = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return 0;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    quint32 time = 0;
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const bool notify = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        if (notify)
            time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        std::free(event);
        if (notify)
            break;
    }
    xcb_destroy_window(c, w);
    return time;
}

bool activate(const QWidget &window, quint32 userTime)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return false;
    // The window's user time first (Qt keeps it on a window of its own, named
    // in _NET_WM_USER_TIME_WINDOW), as if the user had acted in it then.
    const std::optional<QList<quint32>> timeWindow
        = propertyItems(window, "_NET_WM_USER_TIME_WINDOW", "WINDOW");
    const xcb_window_t timeTarget = timeWindow && !timeWindow->isEmpty() ? timeWindow->first() : w;
    if (userTime)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeTarget, atom(c, "_NET_WM_USER_TIME"),
            XCB_ATOM_CARDINAL, 32, 1, &userTime);
    xcb_client_message_event_t event = clientMessage(c, w, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // the request comes from a normal program
    event.data.data32[1] = userTime;
    event.data.data32[2] = XCB_NONE; // none of its windows is active
    sendToRoot(c, event);
    return true;
}

QString windowManagerName()
{
    xcb_connection_t *c = connection();
    if (!c)
        return QString();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto read = [c](xcb_window_t w, const char *name, xcb_atom_t type) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, atom(c, name), type, 0, 64);
        return std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>(
            xcb_get_property_reply(c, cookie, nullptr), &std::free);
    };
    // The window manager names itself on the window it announces on the root.
    const auto check = read(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return QString();
    const xcb_window_t w = *static_cast<const xcb_window_t *>(xcb_get_property_value(check.get()));
    const auto name = read(w, "_NET_WM_NAME", atom(c, "UTF8_STRING"));
    if (!name || name->format != 8)
        return QString();
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
        xcb_get_property_value_length(name.get()));
}

void setWindowType(const QWidget &window, const char *type)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return;
    const xcb_atom_t value = atom(c, type);
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &value);
    xcb_flush(c);
}

class PropertyWatcher::Filter : public QAbstractNativeEventFilter {
public:
    Filter(PropertyWatcher &watcher, const QWidget *window, const char *property)
        : m_watcher(watcher)
        , m_window(window)
        , m_onRoot(!window)
        , m_property(property)
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        xcb_connection_t *c = connection();
        if (!c || notify->atom != atom(c, m_property))
            return false;
        const xcb_window_t watched = m_onRoot ? rootWindow(c) : m_window ? nativeWindow(*m_window) : 0;
        if (watched && notify->window == watched)
            QMetaObject::invokeMethod(&m_watcher, &PropertyWatcher::changed, Qt::QueuedConnection);
        return false;
    }

private:
    PropertyWatcher &m_watcher;
    QPointer<const QWidget> m_window;
    const bool m_onRoot;
    const char *m_property;
};

PropertyWatcher::PropertyWatcher(QObject *parent, const QWidget *window, const char *property)
    : QObject(parent)
{
    if (!connection())
        return;
    m_filter = new Filter(*this, window, property);
    QCoreApplication::instance()->installNativeEventFilter(m_filter);
}

PropertyWatcher::~PropertyWatcher()
{
    if (!m_filter)
        return;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(m_filter);
    delete m_filter;
}

} // namespace X11Window
