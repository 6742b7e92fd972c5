#include "platform/x11window.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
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

// The 32-bit items of a property of window w, its type given by name
// ("CARDINAL", "ATOM"), at most count of them: empty when it is not set.
QList<quint32> windowPropertyItems(
    xcb_connection_t *c, xcb_window_t w, const char *name, const char *type, uint32_t count = 64)
{
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(c, 0, w, atom(c, name), atom(c, type), 0, count);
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

// The same of a created top-level widget: none off X11 or before the window
// exists.
std::optional<QList<quint32>> propertyItems(const QWidget &window, const char *name, const char *type)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return std::nullopt;
    return windowPropertyItems(c, w, name, type);
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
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
    const QList<quint32> supported = windowPropertyItems(c, rootWindow(c), "_NET_SUPPORTED", "ATOM", 1024);
    if (!supported.contains(atom(c, "_NET_REQUEST_FRAME_EXTENTS")))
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

bool stackAbove(const QWidget &window, const QWidget &sibling)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeWindow(window), below = nativeWindow(sibling);
    if (!c || !w || !below || !window.isVisible() || !sibling.isVisible())
        return false;
    xcb_client_message_event_t event = clientMessage(c, w, "_NET_RESTACK_WINDOW");
    event.data.data32[0] = 2; // as a pager asks: a change of order only, no focus
    event.data.data32[1] = below;
    event.data.data32[2] = XCB_STACK_MODE_ABOVE;
    sendToRoot(c, event);
    return true;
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

class FrameWatcher::Filter : public QAbstractNativeEventFilter {
public:
    Filter(FrameWatcher &watcher, QWidget &window)
        : m_watcher(watcher)
        , m_window(window)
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
        if (c && notify->window == nativeWindow(m_window) && notify->atom == atom(c, "_NET_FRAME_EXTENTS"))
            QMetaObject::invokeMethod(&m_watcher, &FrameWatcher::frameChanged, Qt::QueuedConnection);
        return false;
    }

private:
    FrameWatcher &m_watcher;
    QWidget &m_window;
};

FrameWatcher::FrameWatcher(QWidget &window)
    : QObject(&window)
{
    if (!connection())
        return;
    m_filter = new Filter(*this, window);
    QCoreApplication::instance()->installNativeEventFilter(m_filter);
}

FrameWatcher::~FrameWatcher()
{
    if (!m_filter)
        return;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(m_filter);
    delete m_filter;
}

} // namespace X11Window
