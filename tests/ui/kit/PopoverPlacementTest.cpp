#include "ui/kit/PopoverPlacement.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(PopoverPlacement, BelowAboveOrMovedUpAndKeptOnTheScreenSideways)
{
    const QRect screen(0, 0, 1920, 1080);
    const struct {
        const char* name;
        QRect anchor;
        QSize size;
        QPoint origin;
    } cases[] = {
        {"room below", {100, 200, 80, 30}, {300, 400}, {100, 230}},
        {"exactly fits below", {100, 650, 80, 30}, {300, 400}, {100, 680}},
        {"above where the screen ends below", {100, 1000, 80, 30}, {300, 400}, {100, 600}},
        {"too tall either way: moved up until it fits", {100, 500, 80, 30}, {300, 700}, {100, 380}},
        {"taller than the screen: from its top", {100, 500, 80, 30}, {300, 1200}, {100, 0}},
        {"at the right edge", {1800, 200, 80, 30}, {300, 400}, {1620, 230}},
        {"left of the screen", {-50, 200, 80, 30}, {300, 400}, {0, 230}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(popoverOrigin(c.anchor, c.size, screen), c.origin);
    }
}

} // namespace
} // namespace vido
