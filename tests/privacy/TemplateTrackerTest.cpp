#include "privacy/ObjectTracker.h"
#include "privacy/StillBands.h"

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

constexpr int headerRows = 30;
constexpr int statusRows = 20;

// A plain grey picture with a block of fixed noise whose top row stands at
// `top` (above the picture when negative, its rows there cut off); with
// `bars`, other blocks of content 40 rows before and after it, and a header
// and a status bar of still noise drawn over them.
std::vector<uint8_t> pictureWithBlockAt(int top, bool bars = false)
{
    std::vector<uint8_t> pixels(size_t(pictureWidth) * pictureHeight, 128);
    const auto block = [&](int at, int seed) {
        std::mt19937 noise(seed);
        for (int y = 0; y < blockHeight; ++y) {
            for (int x = 0; x < blockWidth; ++x) {
                const auto value = uint8_t(std::uniform_int_distribution<int>(0, 255)(noise));
                if (at + y >= 0 && at + y < pictureHeight)
                    pixels[size_t(at + y) * pictureWidth + size_t(blockLeft + x)] = value;
            }
        }
    };
    block(top, 7);
    if (bars) {
        block(top - 40, 13);
        block(top + 40, 17);
        std::mt19937 still(11);
        for (int y = 0; y < pictureHeight; ++y) {
            if (y >= headerRows && y < pictureHeight - statusRows)
                continue;
            for (int x = 0; x < pictureWidth; ++x)
                pixels[size_t(y) * pictureWidth + size_t(x)] = uint8_t(std::uniform_int_distribution<int>(0, 255)(still));
        }
    }
    return pixels;
}

QRectF blockBox(int top)
{
    return QRectF(double(blockLeft) / pictureWidth, double(top) / pictureHeight, double(blockWidth) / pictureWidth,
                  double(blockHeight) / pictureHeight);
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

// Content scrolling under a header or over a status bar is cut at the band's
// edge as at the picture's: the bands are found from the pictures alone
// (rows that never change while the content between them moves), and the
// tracker follows the content on its part between them until less than a
// fifth shows.
TEST(TemplateTracker, FollowsContentUnderAHeaderOrStatusBarOnItsVisiblePart)
{
    struct Case {
        const char* name;
        int seedTop;
        int step;
    };
    const Case cases[] = {{"under the header", 80, -4}, {"under the status bar", 80, 4}};
    const OpenRows open{double(headerRows) / pictureHeight, double(pictureHeight - statusRows) / pictureHeight};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StillBands bands;
        const auto seedPicture = pictureWithBlockAt(c.seedTop, true);
        bands.add(viewOf(seedPicture));
        const std::unique_ptr<ObjectTracker> tracker = makeTemplateTracker();
        tracker->seed(viewOf(seedPicture), blockBox(c.seedTop));
        int cut = 0;
        for (int top = c.seedTop + c.step;; top += c.step) {
            const int shown = std::min(top + blockHeight, pictureHeight - statusRows) - std::max(top, headerRows);
            const auto picture = pictureWithBlockAt(top, true);
            bands.add(viewOf(picture));
            if (shown < blockHeight / 4)
                break;
            SCOPED_TRACE("top at " + std::to_string(top));
            const auto seen = tracker->track(viewOf(picture), bands.openFor(blockBox(top)));
            ASSERT_TRUE(seen);
            EXPECT_GE(seen->confidence, 0.8);
            EXPECT_NEAR(seen->box.top() * pictureHeight, top, 2.5);
            EXPECT_NEAR(seen->box.height() * pictureHeight, blockHeight, 2.5);
            cut += shown <= blockHeight / 2;
        }
        EXPECT_GE(cut, 2);
        // Only the band content went under is one; the other edge's rows
        // were never reached.
        const OpenRows found = bands.openFor(blockBox(c.seedTop));
        EXPECT_DOUBLE_EQ(found.top, c.step < 0 ? open.top : 0);
        EXPECT_DOUBLE_EQ(found.bottom, c.step < 0 ? 1 : open.bottom);
        // Something inside a band is not cut by it.
        EXPECT_EQ(bands.openFor(QRectF(0.1, 0.02, 0.2, 0.05)).top, 0);
    }
}

// A pointer moving over the header does not make it part of the page.
TEST(StillBands, APointerOverTheHeaderLeavesItABand)
{
    StillBands bands;
    for (int frame = 0; frame < 8; ++frame) {
        auto picture = pictureWithBlockAt(80 - 4 * frame, true);
        for (int y = 5; y < 25; ++y)
            for (int x = 20 + 10 * frame; x < 32 + 10 * frame; ++x)
                picture[size_t(y) * pictureWidth + size_t(x)] = 0;
        bands.add(viewOf(picture));
    }
    EXPECT_DOUBLE_EQ(bands.openFor(blockBox(60)).top, double(headerRows) / pictureHeight);
}

// A box reaching into a header over its text (as a sighting of text just
// below it is boxed) follows the text away from the header: the header's
// rows do not move with it.
TEST(TemplateTracker, ABoxReachingIntoAHeaderFollowsItsTextAway)
{
    const int seedTop = headerRows;
    const auto seedPicture = pictureWithBlockAt(seedTop, true);
    const std::unique_ptr<ObjectTracker> tracker = makeTemplateTracker();
    // Six rows of the box lie in the header; they are dark and even there.
    auto seeded = seedPicture;
    for (int y = headerRows - 6; y < headerRows; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            seeded[size_t(y) * pictureWidth + size_t(x)] = 20;
    tracker->seed(viewOf(seeded), blockBox(seedTop).adjusted(0, -6.0 / pictureHeight, 0, 0));
    for (int top = seedTop + 8; top <= seedTop + 48; top += 8) {
        SCOPED_TRACE("top at " + std::to_string(top));
        auto picture = pictureWithBlockAt(top, true);
        for (int y = headerRows - 6; y < headerRows; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                picture[size_t(y) * pictureWidth + size_t(x)] = 20;
        const auto seen = tracker->track(viewOf(picture));
        ASSERT_TRUE(seen);
        EXPECT_GE(seen->confidence, 0.9);
        EXPECT_NEAR(seen->box.top() * pictureHeight, top - 6, 2.5);
        EXPECT_NEAR(seen->box.height() * pictureHeight, blockHeight + 6, 2.5);
    }
}
