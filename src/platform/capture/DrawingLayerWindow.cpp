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

std::vector<xcb_rectangle_t> boxes(const std::vector<QRect>& rects)
{
    std::vector<xcb_rectangle_t> result;
    result.reserve(rects.size());
    for (const QRect& r : rects)
        result.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    return result;
}

void combine(xcb_connection_t* c, uint8_t operation, uint32_t window, const std::vector<QRect>& rects)
{
    const std::vector<xcb_rectangle_t> list = boxes(rects);
    xcb_shape_rectangles(c, operation, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         uint32_t(list.size()), list.data());
}

} // namespace

bool setShape(uint32_t window, const std::vector<QRect>& rects)
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    combine(c, XCB_SHAPE_SO_SET, window, rects);
    xcb_flush(c);
    return true;
}

bool reshape(uint32_t window, const std::vector<QRect>& areas, const std::vector<QRect>& rects)
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    combine(c, XCB_SHAPE_SO_SUBTRACT, window, areas);
    if (!rects.empty())
        combine(c, XCB_SHAPE_SO_UNION, window, rects);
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
