#include "privacy/ObjectTracker.h"

#include <QRectF>

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace vido;

namespace {

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 180;
constexpr int blockWidth = 64;
constexpr int blockHeight = 24;
constexpr int blockLeft = 100;

// A plain grey picture with a block of fixed noise whose top row stands at
// `top` (above the picture when negative, its rows there cut off).
std::vector<uint8_t> pictureWithBlockAt(int top)
{
    std::vector<uint8_t> pixels(size_t(pictureWidth) * pictureHeight, 128);
    std::mt19937 noise(7);
    for (int y = 0; y < blockHeight; ++y) {
        for (int x = 0; x < blockWidth; ++x) {
            const auto value = uint8_t(std::uniform_int_distribution<int>(0, 255)(noise));
            if (top + y >= 0 && top + y < pictureHeight)
                pixels[size_t(top + y) * pictureWidth + size_t(blockLeft + x)] = value;
        }
    }
    return pixels;
}

ocr::LumaView viewOf(const std::vector<uint8_t>& pixels)
{
    return {pixels.data(), pictureWidth, pictureHeight, pictureWidth};
}

} // namespace

// Content scrolling over the top or bottom edge is followed on its visible
// part, its box reaching beyond the picture, until less than a fifth shows.
TEST(TemplateTracker, FollowsContentOverThePicturesEdgeOnItsVisiblePart)
{
    struct Case {
        const char* name;
        int seedTop;
        int step; // pixels a frame
    };
    const Case cases[] = {{"out at the top", 40, -8}, {"out at the bottom", 116, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ObjectTracker> tracker = makeTemplateTracker();
        const auto seedPicture = pictureWithBlockAt(c.seedTop);
        tracker->seed(viewOf(seedPicture), QRectF(double(blockLeft) / pictureWidth, double(c.seedTop) / pictureHeight,
                                                  double(blockWidth) / pictureWidth,
                                                  double(blockHeight) / pictureHeight));
        for (int top = c.seedTop + c.step;; top += c.step) {
            const int shown = std::min(top + blockHeight, pictureHeight) - std::max(top, 0);
            const auto picture = pictureWithBlockAt(top);
            const auto seen = tracker->track(viewOf(picture));
            if (shown < blockHeight / 4)
                break;
            SCOPED_TRACE("top at " + std::to_string(top));
            ASSERT_TRUE(seen);
            EXPECT_GE(seen->confidence, 0.9);
            EXPECT_NEAR(seen->box.top() * pictureHeight, top, 2.5);
            EXPECT_NEAR(seen->box.height() * pictureHeight, blockHeight, 2.5);
        }
        // Gone: no sure place is left.
        const auto gone = tracker->track(viewOf(pictureWithBlockAt(c.step < 0 ? -blockHeight : pictureHeight)));
        EXPECT_TRUE(!gone || gone->confidence < 0.5);
    }
}
