#include "app/shell/core/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

// The editor: 1360 × 850 wanted, 1100 × 721 at least, in a frame with a
// 22-point title bar; the work area loses a 24-point panel at the top.
TEST(WindowPlacement, AWindowOpensInsideTheWorkAreaShrinkingTowardItsLeastSize)
{
    const QSize wanted(1360, 850);
    const QSize least(1100, 721);
    const QMargins frame(1, 22, 1, 1);
    struct Case {
        const char* screen;
        QRect workArea;
        QRect expected; // the content, without the frame
    };
    const Case cases[] = {
        // Wide enough, too low: the height gives way, the width stays.
        {"1366 × 768", QRect(0, 24, 1366, 744), QRect(3, 46, 1360, 721)},
        {"1600 × 900", QRect(0, 24, 1600, 876), QRect(120, 47, 1360, 850)},
        {"1920 × 1080", QRect(0, 24, 1920, 1056), QRect(280, 137, 1360, 850)},
        // A second screen right of the first: placed on its own area.
        {"1366 × 768 beside", QRect(1920, 0, 1366, 768), QRect(1923, 22, 1360, 745)},
        // Smaller than the least size: the least size, from the top left.
        {"1024 × 600", QRect(0, 0, 1024, 600), QRect(1, 22, 1100, 721)},
    };
    for (const Case& c : cases) {
        const QRect placed = firstWindowGeometry(wanted, least, frame, c.workArea);
        EXPECT_EQ(placed, c.expected) << c.screen;
        if (placed.size() != least) {
            EXPECT_TRUE(c.workArea.contains(placed.marginsAdded(frame))) << c.screen;
        }
    }
}

TEST(WindowPlacement, ASmallWindowKeepsItsSizeAndStandsInTheMiddle)
{
    // The exports window on a bare screen without a window manager's frame.
    EXPECT_EQ(firstWindowGeometry(QSize(620, 360), QSize(300, 200), QMargins(), QRect(0, 0, 1366, 768)),
              QRect(373, 204, 620, 360));
    // Only the dimension that does not fit gives way.
    EXPECT_EQ(firstWindowGeometry(QSize(1140, 640), QSize(900, 500), QMargins(), QRect(0, 0, 1024, 600)),
              QRect(0, 0, 1024, 600));
}

} // namespace
