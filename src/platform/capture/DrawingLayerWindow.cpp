#include "platform/capture/DrawingLayerWindow.h"

#include "platform/capture/X11Windows.h"

#include <QGuiApplication>
#include <xcb/shape.h>

namespace vido::DrawingLayerWindow {

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

} // namespace

bool setShape(uint32_t window, const std::vector<QRect>& rects)
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    std::vector<xcb_rectangle_t> boxes;
    boxes.reserve(rects.size());
    for (const QRect& r : rects)
        boxes.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         uint32_t(boxes.size()), boxes.data());
    xcb_flush(c);
    return true;
}

std::vector<QRect> shape(uint32_t window)
{
    std::vector<QRect> rects;
    xcb_connection_t* c = connection();
    if (!c)
        return rects;
    auto reply = x11::reply(xcb_shape_get_rectangles_reply(
        c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr));
    if (!reply)
        return rects;
    const xcb_rectangle_t* boxes = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        rects.emplace_back(boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
    return rects;
}

uint32_t activeWindow()
{
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    const auto windows = x11::cardinals(c, rootOf(c), x11::atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return windows.empty() ? 0 : windows.front();
}

void activateUnlessOwn(uint32_t window, int64_t ownPid)
{
    xcb_connection_t* c = connection();
    if (!c || window == XCB_WINDOW_NONE)
        return;
    auto attributes = x11::reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || x11::windowPid(c, window) == ownPid)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x11::atom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // on the user's behalf, like a pager
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace vido::DrawingLayerWindow
