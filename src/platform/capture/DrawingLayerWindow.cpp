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
    // Source 2: on the user's behalf, like a pager.
    x11::askWindowManager(c, rootOf(c), window, x11::atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
    xcb_flush(c);
}

} // namespace vido::DrawingLayerWindow
