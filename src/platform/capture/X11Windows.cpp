#include "platform/capture/X11Windows.h"

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>

namespace vido::x11 {

std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr));
    if (!r || r->format != 32)
        return {};
    auto* values = static_cast<uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(r.get()) / 4);
}

namespace {

// The client of a frame: the frame itself when it names a pid or a title,
// else its first child that does (no window manager: they are the same).
xcb_window_t clientOf(xcb_connection_t* c, xcb_window_t frame)
{
    const xcb_atom_t pid = atom(c, "_NET_WM_PID");
    if (!cardinals(c, frame, pid, XCB_ATOM_CARDINAL).empty())
        return frame;
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
    if (!tree)
        return frame;
    xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (!cardinals(c, children[i], pid, XCB_ATOM_CARDINAL).empty())
            return children[i];
    return frame;
}

} // namespace

QRect rootRect(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return {};
    auto translated = reply(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!translated)
        return {};
    const int border = geometry->border_width;
    return QRect(translated->dst_x - border, translated->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void askWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                      std::array<uint32_t, 5> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

int64_t windowPid(xcb_connection_t* c, xcb_window_t window)
{
    const auto values = cardinals(c, window, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL);
    return values.empty() ? 0 : int64_t(values.front());
}

QString windowTitle(xcb_connection_t* c, xcb_window_t window)
{
    for (auto [name, type] : {std::pair{"_NET_WM_NAME", atom(c, "UTF8_STRING")}, std::pair{"WM_NAME", xcb_atom_t(XCB_ATOM_STRING)}}) {
        auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, name), type, 0, 1024), nullptr));
        if (r && r->format == 8 && xcb_get_property_value_length(r.get()) > 0)
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                                     xcb_get_property_value_length(r.get()));
    }
    return {};
}

QString windowClass(xcb_connection_t* c, xcb_window_t window)
{
    auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                                          nullptr));
    if (!r || r->format != 8)
        return {};
    // Instance name, NUL, class name, NUL.
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(r.get())), xcb_get_property_value_length(r.get()));
    const QList<QByteArray> parts = value.split('\0');
    return parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString();
}

QList<uint32_t> clientsFrontToBack(xcb_connection_t* c, xcb_window_t root)
{
    QList<uint32_t> order;
    const std::vector<uint32_t> stacking = cardinals(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
        order.append(*it);
    if (!order.isEmpty())
        return order;
    const auto tops = topLevels(c, root);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (it->viewable)
            order.append(it->client);
    return order;
}

xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    xcb_window_t current = window;
    for (int depth = 0; depth < 64; ++depth) {
        auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return current;
        current = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

std::vector<TopLevel> topLevels(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<TopLevel> result;
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return result;
    xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Ask for everything first: one round trip for the whole list.
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(c, children[i]));
        geometries.push_back(xcb_get_geometry(c, children[i]));
    }
    for (int i = 0; i < count; ++i) {
        auto a = reply(xcb_get_window_attributes_reply(c, attributes[size_t(i)], nullptr));
        auto g = reply(xcb_get_geometry_reply(c, geometries[size_t(i)], nullptr));
        if (!a || !g || a->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        TopLevel top;
        top.frame = children[i];
        const int border = g->border_width;
        top.rect = QRect(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
        top.viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
        result.push_back(top);
    }
    for (TopLevel& top : result) {
        if (!top.viewable)
            continue;
        top.client = clientOf(c, top.frame);
        top.pid = windowPid(c, top.client);
    }
    return result;
}

std::vector<CaptureDisplay> monitors(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<CaptureDisplay> result;
    auto r = reply(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr));
    if (!r)
        return result;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
        auto name = reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, it.data->name), nullptr));
        CaptureDisplay display;
        if (name)
            display.id = QString::fromUtf8(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
        display.frame = QRect(it.data->x, it.data->y, it.data->width, it.data->height);
        result.push_back(display);
    }
    return result;
}

QList<CaptureWindow> clientWindows(xcb_connection_t* c, xcb_window_t root, bool includeDesktopWindows, bool onScreenOnly)
{
    std::vector<uint32_t> clients = cardinals(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    if (clients.empty())
        clients = cardinals(c, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (clients.empty())
        for (const TopLevel& top : topLevels(c, root))
            if (top.viewable)
                clients.push_back(top.client);
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktop = atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const std::vector<xcb_atom_t> layerZero{atom(c, "_NET_WM_WINDOW_TYPE_NORMAL"), atom(c, "_NET_WM_WINDOW_TYPE_DIALOG"),
                                            atom(c, "_NET_WM_WINDOW_TYPE_UTILITY")};
    QList<CaptureWindow> result;
    for (uint32_t client : clients) {
        auto a = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, client), nullptr));
        if (!a)
            continue;
        const bool viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
        if (onScreenOnly && !viewable)
            continue;
        const auto types = cardinals(c, client, type, XCB_ATOM_ATOM);
        if (!includeDesktopWindows && std::find(types.begin(), types.end(), desktop) != types.end())
            continue;
        CaptureWindow window;
        window.id = client;
        window.title = windowTitle(c, client);
        window.application = windowClass(c, client);
        // The first type is the preferred one.
        window.layer = types.empty() || std::find(layerZero.begin(), layerZero.end(), types.front()) != layerZero.end() ? 0 : 1;
        window.pid = windowPid(c, client);
        window.frame = rootRect(c, root, topLevelOf(c, root, client));
        window.onScreen = viewable;
        result.append(window);
    }
    return result;
}

} // namespace vido::x11
