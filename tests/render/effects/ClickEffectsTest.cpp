#include "FrameTestSupport.h"
#include "render/raster/Compositing.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

struct Drawn {
    QRect box;    // pixels whose alpha changed
    int peak = 0; // highest alpha
    Rgba8 strongest;
};

Drawn drawOnClear(const PointerStyle& style, double age, double height = 1080, bool right = false)
{
    Image image(200, 200, Image::Contents::Transparent);
    FrameEffects::drawClick(right, style, image.view(), age, {100, 100}, image.rect(), height);
    Drawn drawn;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba8 p = image.pixel(x, y);
            if (p.a == 0)
                continue;
            drawn.box |= QRect(x, y, 1, 1);
            if (p.a > drawn.peak) {
                drawn.peak = p.a;
                drawn.strongest = p;
            }
        }
    return drawn;
}

// The ring's centre line is inscribed in the inner 56/64 of its box and its
// stroke is 5/64 wide: its outer edge spans 61/64.
double ringDiameter(double box) { return box * 61 / 64; }

} // namespace

TEST(ClickEffects, RingsGrowAndFadeOverTheirLength)
{
    PointerStyle circle = plainStyle();
    const Drawn half = drawOnClear(circle, 0.17);
    EXPECT_NEAR(half.box.width(), ringDiameter(41), 1.5);
    EXPECT_NEAR(half.peak, 0.5 * 0.95 * 255, 8);
    EXPECT_TRUE(drawOnClear(circle, 0.34).box.isEmpty());

    PointerStyle ripple = plainStyle();
    ripple.clickStyle = PointerStyle::ClickStyle::ripple;
    // At 0.3 only the second ring is left, at a = 0.849.
    const Drawn late = drawOnClear(ripple, 0.3);
    EXPECT_NEAR(late.box.width(), ringDiameter(26 + 30 * 0.849), 1.5);
    EXPECT_NEAR(late.peak, (1 - 0.849) * 0.95 * 255, 5);
    // At 0.1 the first ring (a = 0.377) is the outer one.
    EXPECT_NEAR(drawOnClear(ripple, 0.1).box.width(), ringDiameter(26 + 30 * 0.377), 1.5);
}

TEST(ClickEffects, SizeFollowsClickSizePointerSizeAndFrameHeight)
{
    PointerStyle style = plainStyle();
    const double one = drawOnClear(style, 0).box.width();
    style.clickSize = 5; // acts as 3
    EXPECT_NEAR(drawOnClear(style, 0).box.width(), 3 * one, 3);
    style.clickSize.reset();
    style.size = 2;
    EXPECT_NEAR(drawOnClear(style, 0).box.width(), 2 * one, 3);
    style.size = 1;
    EXPECT_NEAR(drawOnClear(style, 0, 2160).box.width(), 2 * one, 3);
}

TEST(ClickEffects, ColourOfRightClicksAndTheDefault)
{
    PointerStyle style = plainStyle();
    const Rgba8 untinted = drawOnClear(style, 0).strongest;
    EXPECT_GT(untinted.g, untinted.r); // the default green
    EXPECT_EQ(drawOnClear(style, 0, 1080, true).strongest, untinted); // no colours at all: default

    style.clickColor = SrgbColor{0, 0, 1};
    const Rgba8 blue = drawOnClear(style, 0, 1080, true).strongest;
    EXPECT_EQ(blue.r, 0);
    EXPECT_EQ(blue.b, blue.a);
    style.rightClickColor = SrgbColor{1, 0, 0};
    const Rgba8 red = drawOnClear(style, 0, 1080, true).strongest;
    EXPECT_EQ(red.r, red.a);
    EXPECT_EQ(red.b, 0);
}

TEST(ClickEffects, SpotlightFadesInAndOut)
{
    PointerStyle style = plainStyle();
    style.clickStyle = PointerStyle::ClickStyle::spotlight;
    const std::pair<double, double> cases[] = {{0.05, 0.5}, {0.3, 1}, {0.53, 0.5}, {0.6, 0}};
    for (const auto& [age, opacity] : cases) {
        Image image(300, 300);
        fill(image.view(), {255, 255, 255, 255});
        FrameEffects::drawClick(false, style, image.view(), age, {150, 150}, image.rect(), 1080);
        // Far outside the radius of 70 the frame is darkened by 0.45 × opacity.
        EXPECT_NEAR(image.pixel(5, 5).r, 255 * (1 - 0.45 * opacity), 1.5) << age;
        EXPECT_EQ(image.pixel(150, 150).r, 255) << age;
    }
}
