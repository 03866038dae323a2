#include "render/raster/Compositing.h"
#include "render/raster/Masks.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

TEST(Compositing, FillSetsEveryPixelOfTheView)
{
    Image image(9, 4, Image::Contents::Transparent);
    fill(image.view(QRect(2, 1, 5, 2)), {10, 20, 30, 40});
    EXPECT_EQ(image.pixel(2, 1), (Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(image.pixel(6, 2), (Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(image.pixel(7, 2), Rgba8{});
    EXPECT_EQ(image.pixel(2, 3), Rgba8{});
}

TEST(Compositing, SourceOverWithOpacityMatchesTheFormula)
{
    for (double opacity : {1.0, 0.5, 0.13, 0.0}) {
        for (auto [w, h] : {std::pair{1, 1}, {17, 5}}) {
            Image source = randomImage(w, h, 5);
            // Runs of opaque and of empty pixels beside mixed ones, and an
            // empty-alpha pixel that still adds light.
            for (int x = 0; x < std::min(w, 12); ++x)
                source.pixel(x, h - 1) = x < 4 ? Rgba8{9, 200, 40, 255} : x < 8 ? Rgba8{} : Rgba8{0, 0, 0, 0};
            if (w > 8)
                source.pixel(9, h - 1) = {30, 0, 0, 0};
            Image destination = randomImage(w, h, 6);
            Reference expected(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double sa = source.pixel(x, y).a * opacity / 255;
                    for (int c = 0; c < 4; ++c)
                        expected.at(x, y, c) = channel(source.pixel(x, y), c) * opacity
                                               + channel(destination.pixel(x, y), c) * (1 - sa);
                }
            compositeOver(source.view(), destination.view(), opacity);
            EXPECT_TRUE(matches(destination.view(), expected)) << "opacity " << opacity;
        }
    }
}

TEST(Compositing, BlendWithMaskMixesByTheMasksAlpha)
{
    const Image source = randomImage(11, 6, 7);
    Image mask = randomImage(11, 6, 8);
    // Rows wholly inside and wholly outside a shape take a faster way.
    for (int x = 0; x < 11; ++x) {
        mask.pixel(x, 0) = {255, 255, 255, 255};
        mask.pixel(x, 1) = {};
    }
    Image destination = randomImage(11, 6, 9);
    Reference expected(11, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x) {
            const double m = mask.pixel(x, y).a / 255.0;
            for (int c = 0; c < 4; ++c)
                expected.at(x, y, c) = channel(source.pixel(x, y), c) * m + channel(destination.pixel(x, y), c) * (1 - m);
        }
    blendWithMask(source.view(), mask.view(), destination.view());
    EXPECT_TRUE(matches(destination.view(), expected));
}

TEST(Compositing, ScaleAlphaScalesThePremultipliedPixel)
{
    Image image = randomImage(13, 3, 10);
    const Reference before = referenceOf(image.view());
    scaleAlpha(image.view(), 0.3);
    Reference expected = before;
    for (double& v : expected.values)
        v *= 0.3;
    EXPECT_TRUE(matches(image.view(), expected));
}

TEST(Compositing, ColourMatrixWorksOnUnpremultipliedColour)
{
    Image image = randomImage(15, 4, 11);
    const Reference before = referenceOf(image.view());
    ColorMatrix m;
    m.red[0] = 0.5f;
    m.red[1] = 0.25f;
    m.green[1] = 0;
    m.green[2] = -1;
    m.bias[1] = 1;
    m.alpha[3] = 0.8f;
    m.bias[3] = 0.1f;
    applyColorMatrix(image.view(), m);
    Reference expected(15, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 15; ++x) {
            const double a = before.at(x, y, 3) / 255;
            const double r = a > 0 ? before.at(x, y, 0) / 255 / a : 0;
            const double g = a > 0 ? before.at(x, y, 1) / 255 / a : 0;
            const double b = a > 0 ? before.at(x, y, 2) / 255 / a : 0;
            const double outA = std::clamp(0.8 * a + 0.1, 0.0, 1.0);
            expected.at(x, y, 0) = std::clamp(0.5 * r + 0.25 * g, 0.0, 1.0) * outA * 255;
            expected.at(x, y, 1) = std::clamp(1 - b, 0.0, 1.0) * outA * 255;
            expected.at(x, y, 2) = std::clamp(b, 0.0, 1.0) * outA * 255;
            expected.at(x, y, 3) = outA * 255;
        }
    EXPECT_TRUE(matches(image.view(), expected));
}

TEST(Compositing, TintReplacesColourAndKeepsAlpha)
{
    Image image = randomImage(9, 2, 12);
    const Reference before = referenceOf(image.view());
    applyColorMatrix(image.view(), ColorMatrix::tint(1, 0.5, 0));
    Reference expected(9, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) {
            const double a = before.at(x, y, 3);
            expected.at(x, y, 0) = a;
            expected.at(x, y, 1) = 0.5 * a;
            expected.at(x, y, 2) = 0;
            expected.at(x, y, 3) = a;
        }
    EXPECT_TRUE(matches(image.view(), expected));
}

TEST(Masks, RoundedRectangleCoverageMatchesSupersampling)
{
    const QRectF rect(2.3, 1.7, 20.5, 11.2);
    const double radius = 4.5;
    Image mask(26, 15);
    roundedRectMask(mask.view(), rect, radius);
    const auto inside = [&](double x, double y) {
        const double qx = std::abs(x - rect.center().x()) - (rect.width() / 2 - radius);
        const double qy = std::abs(y - rect.center().y()) - (rect.height() / 2 - radius);
        return qx <= 0 || qy <= 0 ? qx <= radius && qy <= radius : std::hypot(qx, qy) <= radius;
    };
    double area = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 26; ++x) {
            int hits = 0;
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 16; ++i)
                    hits += inside(x + (i + 0.5) / 16, y + (j + 0.5) / 16);
            const Rgba8 p = mask.pixel(x, y);
            EXPECT_NEAR(p.a, hits * 255.0 / 256, 40) << x << "," << y;
            EXPECT_TRUE(p.r == p.a && p.g == p.a && p.b == p.a); // white, premultiplied
            area += p.a / 255.0;
        }
    EXPECT_NEAR(area, rect.width() * rect.height() - (4 - M_PI) * radius * radius, 1.0);

    roundedRectMask(mask.view(), QRectF(std::nan(""), 0, 5, 5), 2);
    EXPECT_EQ(mask.pixel(1, 1), Rgba8{});
}

TEST(Masks, ShapeShadowFallsBelowTheShapeAndNeedsStrength)
{
    Image white(80, 80);
    fill(white.view(), {255, 255, 255, 255});
    Image untouched = white.clone();
    shapeShadow(untouched.view(), QRectF(20, 20, 40, 40), 8, 0);
    EXPECT_EQ(untouched.pixel(40, 40), (Rgba8{255, 255, 255, 255}));

    shapeShadow(white.view(), QRectF(20, 20, 40, 40), 8, 2); // strength capped at 0.9
    // o = max(0.035 × 40, 2) = 2: the shape moves down by 1 pixel and is blurred by sigma 2.
    EXPECT_NEAR(white.pixel(40, 40).r, 255 * 0.1, 2);
    EXPECT_EQ(white.pixel(40, 40).a, 255);
    EXPECT_LT(white.pixel(40, 61).r, white.pixel(40, 18).r); // darker just below than just above
    EXPECT_EQ(white.pixel(2, 2), (Rgba8{255, 255, 255, 255}));
}

TEST(Masks, DiscMaximumGrowsAShapeByTheDisc)
{
    // One half-opaque pixel grows into the pixels whose centres lie within
    // the radius: itself alone below 1, a cross at 1, a square at 1.5.
    struct Case {
        double radius;
        int covered;
    };
    for (const Case& c : {Case{0, 1}, Case{0.8, 1}, Case{1, 5}, Case{1.5, 9}, Case{2, 13}}) {
        Image shape(9, 9, Image::Contents::Transparent);
        shape.pixel(4, 4) = {128, 128, 128, 128};
        Image grown(9, 9);
        discMaximum(shape.view(), grown.view(), c.radius);
        int covered = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const Rgba8 p = grown.pixel(x, y);
                EXPECT_TRUE(p == (Rgba8{128, 128, 128, 128}) || p == Rgba8{}) << c.radius << " at " << x << "," << y;
                covered += p.a > 0;
            }
        EXPECT_EQ(covered, c.covered) << c.radius;
    }
}

// Rows of four pixels and a remainder; the destination may be the first layer.
TEST(Compositing, CrossFadeMixesTheTwoLayers)
{
    for (const double fraction : {0.0, 0.3, 1.0}) {
        const Image from = randomImage(11, 3, 13);
        const Image to = randomImage(11, 3, 14);
        Reference expected(11, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x)
                for (int c = 0; c < 4; ++c)
                    expected.at(x, y, c) =
                        channel(from.pixel(x, y), c) * (1 - fraction) + channel(to.pixel(x, y), c) * fraction;
        Image apart(11, 3);
        crossFade(from.view(), to.view(), apart.view(), fraction);
        EXPECT_TRUE(matches(apart.view(), expected)) << "fraction " << fraction;
        Image inPlace = from.clone();
        crossFade(inPlace.view(), to.view(), inPlace.view(), fraction);
        EXPECT_TRUE(matches(inPlace.view(), expected)) << "in place, fraction " << fraction;
    }
}
