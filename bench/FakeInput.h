#pragma once

#include <QPoint>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>

// The input connection of a user: XTest events from a connection of its own.
class FakeInput {
public:
    FakeInput() : c_(xcb_connect(nullptr, nullptr)), root_(xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root) {}
    ~FakeInput() { xcb_disconnect(c_); }
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    void send(uint8_t type, uint8_t detail, QPoint at = {})
    {
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, int16_t(at.x()), int16_t(at.y()), 0);
        xcb_flush(c_);
    }

    xcb_connection_t* connection() const { return c_; }
    xcb_window_t root() const { return root_; }

private:
    xcb_connection_t* c_;
    xcb_window_t root_;
};
