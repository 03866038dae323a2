#include <gtest/gtest.h>
#include <xcb/xcb.h>

TEST(HarnessX11, TheDisplayHasTheTestScreenSize)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    ASSERT_EQ(xcb_connection_has_error(connection), 0) << "no X display at DISPLAY";
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    EXPECT_EQ(screen->width_in_pixels, 1920);
    EXPECT_EQ(screen->height_in_pixels, 1080);
    EXPECT_EQ(screen->root_depth, 24);
    xcb_disconnect(connection);
}
