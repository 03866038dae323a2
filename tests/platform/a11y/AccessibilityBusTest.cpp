#include "platform/a11y/AccessibilityFocus.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace vido {
namespace {

// Without any bus libatspi would end the process; the reader only says it is not trusted.
TEST(AccessibilityBusDeathTest, NoBusMeansNotTrustedInsteadOfAnAbort)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("AT_SPI_BUS_ADDRESS");
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vido-no-bus", 1);
            unsetenv("DISPLAY");
            std::exit(AccessibilityFocus::real().trusted() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vido
