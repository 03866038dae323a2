#include "TestWindow.h"

#include <chrono>
#include <cstring>

namespace vido::test {

TestWindow::TestWindow(QRect rect, uint32_t colour, int64_t pid) : rect_(rect)
{
    c_ = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t values[] = {colour, 1};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, int16_t(rect.x()), int16_t(rect.y()),
                      uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    if (pid) {
        const char name[] = "_NET_WM_PID";
        auto* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const uint32_t value = uint32_t(pid);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &value);
        free(atom);
    }
    gc_ = xcb_generate_id(c_);
    xcb_create_gc(c_, gc_, window_, XCB_GC_FOREGROUND, &colour);
    xcb_map_window(c_, window_);
    fill(colour);
}

TestWindow::~TestWindow()
{
    destroy();
    xcb_disconnect(c_);
}

void TestWindow::fill(uint32_t colour, uint32_t border, int borderWidth)
{
    const uint32_t values[] = {colour};
    xcb_change_window_attributes(c_, window_, XCB_CW_BACK_PIXEL, values);
    xcb_change_gc(c_, gc_, XCB_GC_FOREGROUND, &border);
    xcb_rectangle_t whole{0, 0, uint16_t(rect_.width()), uint16_t(rect_.height())};
    if (borderWidth > 0)
        xcb_poly_fill_rectangle(c_, window_, gc_, 1, &whole);
    xcb_change_gc(c_, gc_, XCB_GC_FOREGROUND, &colour);
    xcb_rectangle_t inner{int16_t(borderWidth), int16_t(borderWidth), uint16_t(rect_.width() - 2 * borderWidth),
                          uint16_t(rect_.height() - 2 * borderWidth)};
    xcb_poly_fill_rectangle(c_, window_, gc_, 1, &inner);
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void TestWindow::resize(int width, int height)
{
    rect_.setSize(QSize(width, height));
    const uint32_t values[] = {uint32_t(width), uint32_t(height)};
    xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void TestWindow::destroy()
{
    if (animating_.exchange(false))
        animator_.join();
    if (window_) {
        xcb_destroy_window(c_, window_);
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        window_ = 0;
    }
}

void TestWindow::animate(std::vector<uint32_t> colours, int intervalMs)
{
    animating_ = true;
    animator_ = std::thread([this, colours, intervalMs] {
        for (size_t i = 0; animating_; ++i) {
            fill(colours[i % colours.size()]);
            std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
        }
    });
}

} // namespace vido::test
