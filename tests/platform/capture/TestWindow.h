#pragma once

#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace vido::test {

// A plain X window on its own connection, painted in one colour (0xRRGGBB),
// optionally with a border of another colour and a stated _NET_WM_PID.
// Override-redirect keeps it where it is put, above the others.
class TestWindow {
public:
    TestWindow(QRect rect, uint32_t colour, int64_t pid = 0);
    ~TestWindow();

    xcb_window_t id() const { return window_; }
    void fill(uint32_t colour, uint32_t border = 0, int borderWidth = 0);
    void resize(int width, int height);
    void destroy();
    // Paints the colours in turn, one every `intervalMs`, until destroyed.
    void animate(std::vector<uint32_t> colours, int intervalMs);

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    QRect rect_;
    std::atomic<bool> animating_{false};
    std::thread animator_;
};

} // namespace vido::test
