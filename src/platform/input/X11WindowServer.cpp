#include "platform/input/X11WindowServer.h"

#include "platform/input/XcbConnection.h"

#include <QSocketNotifier>
#include <xcb/res.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vido {

namespace {

QList<uint32_t> windowList(const QByteArray& bytes)
{
    QList<uint32_t> windows(bytes.size() / 4);
    std::memcpy(windows.data(), bytes.constData(), size_t(windows.size()) * 4);
    return windows;
}

class X11WindowServer final : public WindowServer {
public:
    X11WindowServer()
    {
        if (!x_.ok())
            return;
        activeWindow_ = x_.atom("_NET_ACTIVE_WINDOW");
        stacking_ = x_.atom("_NET_CLIENT_LIST_STACKING");
        pid_ = x_.atom("_NET_WM_PID");
        gtkApplication_ = x_.atom("_GTK_APPLICATION_ID");
        kdeDesktopFile_ = x_.atom("_KDE_NET_WM_DESKTOP_FILE");
        // Client ids with their process arrived in X-Resource 1.2.
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x_.get(), &xcb_res_id);
        if (extension && extension->present) {
            xcb_res_query_version_reply_t* version
                = xcb_res_query_version_reply(x_.get(), xcb_res_query_version(x_.get(), 1, 2), nullptr);
            clientIds_ = version && (version->server_major > 1 || version->server_minor >= 2);
            std::free(version);
        }
    }

    // The window manager's frame around the window (title bar and border
    // included), which is what a window capture records.
    std::optional<QRectF> bounds(uint32_t window) override
    {
        if (!x_.ok())
            return std::nullopt;
        xcb_connection_t* c = x_.get();
        const std::optional<uint32_t> frame = topLevelOf(window);
        if (!frame)
            return std::nullopt;
        const auto geometryCookie = xcb_get_geometry(c, *frame);
        const auto rootCookie = xcb_translate_coordinates(c, *frame, x_.root(), 0, 0);
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryCookie, nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(c, rootCookie, nullptr);
        std::optional<QRectF> result;
        // A closed window answers BadWindow: no reply.
        if (geometry && origin) {
            const int border = geometry->border_width;
            result = QRectF(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                            geometry->height + 2 * border);
        }
        std::free(geometry);
        std::free(origin);
        return result;
    }

    QList<ListedWindow> windows() override
    {
        QList<ListedWindow> listed;
        if (!x_.ok())
            return listed;
        QList<uint32_t> stack;
        if (xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(x_.get(), xcb_query_tree(x_.get(), x_.root()), nullptr)) {
            stack = QList<uint32_t>(xcb_query_tree_children(tree),
                                    xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        if (const auto clients = x_.property(x_.root(), stacking_, XCB_ATOM_WINDOW))
            stack = withPopups(windowList(*clients), stack);
        // Both lists run bottom to top.
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                x_.get(), xcb_get_window_attributes(x_.get(), *it), nullptr);
            if (!attributes)
                continue;
            // Unseen windows that only catch input are nobody's picture.
            const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
            const bool normal = !attributes->override_redirect;
            std::free(attributes);
            if (!viewable)
                continue;
            const auto frame = bounds(*it);
            if (!frame)
                continue;
            listed.append(ListedWindow{ *it, pidOf(*it), *frame, normal });
        }
        return listed;
    }

    std::optional<FrontWindow> frontWindow() override
    {
        if (!x_.ok())
            return std::nullopt;
        xcb_window_t window = XCB_WINDOW_NONE;
        if (const auto active = x_.cardinal(x_.root(), activeWindow_, XCB_ATOM_WINDOW))
            window = *active;
        if (window == XCB_WINDOW_NONE)
            window = focusedTopLevel();
        if (window == XCB_WINDOW_NONE)
            return std::nullopt;
        return FrontWindow{ pidOf(window), identities(window) };
    }

    QStringList identities(uint32_t window) override
    {
        QStringList names;
        if (!x_.ok())
            return names;
        for (const xcb_atom_t atom : { gtkApplication_, kdeDesktopFile_ }) {
            if (const auto text = x_.property(window, atom); text && !text->isEmpty())
                names << QString::fromUtf8(*text).toLower();
        }
        if (const auto wmClass = x_.property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)) {
            // Instance, then class, each ended by a zero byte.
            const QList<QByteArray> parts = wmClass->split('\0');
            if (parts.size() >= 2 && !parts[1].isEmpty())
                names << QString::fromUtf8(parts[1]).toLower();
            if (!parts.isEmpty() && !parts[0].isEmpty())
                names << QString::fromUtf8(parts[0]).toLower();
        }
        return names;
    }

    void watchFront(std::function<void()> changed) override
    {
        changed_ = std::move(changed);
        if (!x_.ok() || !changed_ || notifier_)
            return;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(x_.get(), x_.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(x_.get());
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_.get()), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    }

private:
    // The window manager's clients with the menus and pop-ups that stand
    // among their frames, bottom to top: pop-ups place themselves, so they
    // are no clients, only children of the root (`children`, bottom to top).
    QList<uint32_t> withPopups(const QList<uint32_t>& clients, const QList<uint32_t>& children)
    {
        std::vector<std::pair<qsizetype, uint32_t>> placed;
        qsizetype below = -1;
        for (const uint32_t client : clients) {
            const std::optional<uint32_t> frame = topLevelOf(client);
            const qsizetype at = frame ? children.indexOf(*frame) : -1;
            below = at >= 0 ? at : below;
            placed.emplace_back(below, client);
        }
        std::vector<xcb_get_window_attributes_cookie_t> cookies;
        for (const uint32_t child : children)
            cookies.push_back(xcb_get_window_attributes(x_.get(), child));
        for (qsizetype i = 0; i < children.size(); ++i) {
            xcb_get_window_attributes_reply_t* attributes
                = xcb_get_window_attributes_reply(x_.get(), cookies[size_t(i)], nullptr);
            if (attributes && attributes->override_redirect && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
                placed.emplace_back(i, children[i]);
            std::free(attributes);
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<uint32_t> stack;
        for (const auto& entry : placed)
            stack.append(entry.second);
        return stack;
    }

    // The child of the root window that holds `window`; nothing once it is gone.
    std::optional<uint32_t> topLevelOf(uint32_t window)
    {
        uint32_t current = window;
        for (int depth = 0; depth < 64; ++depth) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x_.get(), xcb_query_tree(x_.get(), current), nullptr);
            if (!tree)
                return std::nullopt;
            const uint32_t parent = tree->parent;
            std::free(tree);
            if (parent == x_.root() || parent == XCB_WINDOW_NONE)
                return current;
            current = parent;
        }
        return std::nullopt;
    }

    void readEvents()
    {
        bool activeChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
                && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == activeWindow_)
                activeChanged = true;
            std::free(event);
        }
        if (activeChanged && changed_)
            changed_();
    }

    std::optional<int32_t> pidOf(xcb_window_t window)
    {
        if (const auto pid = x_.cardinal(window, pid_, XCB_ATOM_CARDINAL))
            return int32_t(*pid);
        return ownerPid(window);
    }

    // Programs that state no process id on their windows (Tk, plain X
    // programs): the server knows which local client made the window.
    std::optional<int32_t> ownerPid(xcb_window_t window)
    {
        if (!clientIds_)
            return std::nullopt;
        const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        xcb_res_query_client_ids_reply_t* ids
            = xcb_res_query_client_ids_reply(x_.get(), xcb_res_query_client_ids(x_.get(), 1, &spec), nullptr);
        if (!ids)
            return std::nullopt;
        std::optional<int32_t> pid;
        for (auto it = xcb_res_query_client_ids_ids_iterator(ids); it.rem > 0; xcb_res_client_id_value_next(&it)) {
            if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && it.data->length == 4)
                pid = int32_t(*xcb_res_client_id_value_value(it.data));
        }
        std::free(ids);
        return pid;
    }

    // Without a window manager: the child of the root that holds the input focus.
    xcb_window_t focusedTopLevel()
    {
        xcb_get_input_focus_reply_t* focus
            = xcb_get_input_focus_reply(x_.get(), xcb_get_input_focus(x_.get()), nullptr);
        xcb_window_t window = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(focus);
        for (int depth = 0; depth < 32 && window != XCB_WINDOW_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT
             && window != x_.root();
             ++depth) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x_.get(), xcb_query_tree(x_.get(), window), nullptr);
            if (!tree)
                return XCB_WINDOW_NONE;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == x_.root())
                return window;
            window = parent;
        }
        return XCB_WINDOW_NONE;
    }

    XcbConnection x_;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t stacking_ = XCB_ATOM_NONE;
    xcb_atom_t pid_ = XCB_ATOM_NONE;
    xcb_atom_t gtkApplication_ = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile_ = XCB_ATOM_NONE;
    bool clientIds_ = false;
    std::function<void()> changed_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

std::unique_ptr<WindowServer> makeX11WindowServer() { return std::make_unique<X11WindowServer>(); }

} // namespace vido
