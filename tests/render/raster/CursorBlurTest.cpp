#include "render/raster/CursorBlur.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

// Bilinear sample at a continuous point, pixel centres at +0.5.
void bilinear(ConstImageView image, double px, double py, bool transparentOutside, double out[4])
{
    const double u = px - 0.5, v = py - 0.5;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    for (int c = 0; c < 4; ++c)
        out[c] = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int x = x0 + i, y = y0 + j;
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            if (transparentOutside && (x < 0 || y < 0 || x >= image.width || y >= image.height))
                continue;
            x = std::clamp(x, 0, image.width - 1);
            y = std::clamp(y, 0, image.height - 1);
            for (int c = 0; c < 4; ++c)
                out[c] += w * channel(image.pixel(x, y), c);
        }
}

Image solid(int width, int height, Rgba8 colour)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixel(x, y) = colour;
    return image;
}

} // namespace

TEST(CursorShutter, NeedsTwoToSixteenOffsets)
{
    const Image sprite = randomImage(4, 4, 1);
    const std::vector<QPointF> one(1), two(2), sixteen(16), seventeen(17);
    EXPECT_FALSE(cursorShutter(sprite.view(), {}, one));
    EXPECT_TRUE(cursorShutter(sprite.view(), {}, two));
    EXPECT_TRUE(cursorShutter(sprite.view(), {}, sixteen));
    EXPECT_FALSE(cursorShutter(sprite.view(), {}, seventeen));
}

TEST(CursorShutter, TwoCopiesTenApartKeepFullIntensityWhereBothCover)
{
    const Image sprite = solid(14, 3, {200, 100, 50, 255});
    const std::vector<QPointF> offsets{{0, 0}, {10, 0}};
    const auto blurred = cursorShutter(sprite.view(), {5, 7}, offsets);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->origin, QPoint(5, 7));
    EXPECT_EQ(blurred->image.width(), 24);
    EXPECT_EQ(blurred->image.height(), 3);
    EXPECT_EQ(blurred->image.pixel(12, 1), (Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(blurred->image.pixel(3, 1), (Rgba8{100, 50, 25, 128}));
    EXPECT_EQ(blurred->image.pixel(20, 1), (Rgba8{100, 50, 25, 128}));
}

TEST(CursorShutter, AveragesBilinearSamplesAtFractionalOffsets)
{
    const Image sprite = randomImage(7, 5, 2);
    const std::vector<QPointF> offsets{{-2.25, 0.5}, {0, 0}, {1.6, -0.3}, {3.1, 2.9}};
    const auto blurred = cursorShutter(sprite.view(), {10, 20}, offsets);
    ASSERT_TRUE(blurred);
    // The union of the moved sprites, widened to whole pixels.
    EXPECT_EQ(blurred->origin, QPoint(10 - 3, 20 - 1));
    EXPECT_EQ(blurred->image.width(), 7 + 3 + 4);
    EXPECT_EQ(blurred->image.height(), 5 + 1 + 3);
    Reference expected(blurred->image.width(), blurred->image.height());
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const double px = blurred->origin.x() + x + 0.5 - 10, py = blurred->origin.y() + y + 0.5 - 20;
            for (const QPointF& o : offsets) {
                const double sx = px - o.x(), sy = py - o.y();
                if (sx < 0 || sy < 0 || sx >= 7 || sy >= 5)
                    continue;
                double sample[4];
                bilinear(sprite.view(), sx, sy, true, sample);
                for (int c = 0; c < 4; ++c)
                    expected.at(x, y, c) += sample[c] / offsets.size();
            }
        }
    EXPECT_TRUE(matches(blurred->image.view(), expected));
}

TEST(CameraShutter, StillCameraReturnsTheFrame)
{
    const Image frame = randomImage(9, 6, 3);
    Image out(9, 6);
    cameraShutter(frame.view(), out.view(), {0, 0}, 0, {4, 3});
    EXPECT_TRUE(matches(out.view(), referenceOf(frame.view()), 0));
}

TEST(CameraShutter, MatchesThreeClampedBilinearSamples)
{
    struct Case {
        int width, height;
        QPointF pan;
        double zoom;
        QPointF centre;
    };
    for (const Case& c : {Case{13, 8, {2.5, -1.25}, 0, {6, 4}}, Case{16, 11, {0, 0}, 0.07, {3.3, 9.1}},
                          Case{21, 9, {-4.6, 3.3}, 0.15, {10.5, 4.5}}, Case{1, 1, {3, 3}, 0.2, {0.5, 0.5}},
                          Case{1, 7, {0.4, 1.7}, 0.1, {0.5, 2}}, Case{30, 2, {100, 0}, 0, {15, 1}}}) {
        const Image frame = randomImage(c.width, c.height, unsigned(c.width * 7 + c.height));
        Image out(c.width, c.height);
        cameraShutter(frame.view(), out.view(), c.pan, c.zoom, c.centre);
        Reference expected(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double dx = c.pan.x() + (px - c.centre.x()) * c.zoom;
                const double dy = c.pan.y() + (py - c.centre.y()) * c.zoom;
                const auto at = [&](double sx, double sy, double out[4]) {
                    bilinear(frame.view(), std::clamp(sx, 0.5, c.width - 0.5), std::clamp(sy, 0.5, c.height - 0.5),
                             false, out);
                };
                double here[4], behind[4], ahead[4];
                at(px, py, here);
                at(px - dx, py - dy, behind);
                at(px + dx, py + dy, ahead);
                for (int k = 0; k < 4; ++k)
                    expected.at(x, y, k) = 0.5 * here[k] + 0.25 * behind[k] + 0.25 * ahead[k];
            }
        EXPECT_TRUE(matches(out.view(), expected)) << c.width << "x" << c.height;
    }
}

// Moving the picture and the zoom centre together by k columns moves the
// result with them wherever no sample is clamped to the frame's edge. Each k
// puts a pixel in another place of a vector step, or in the rest of a row
// too short for one; the dyadic motion keeps every sample position exact.
TEST(CameraShutter, EveryLoopShuttersAPixelAlike)
{
    const int width = 37, height = 9;
    const Image frame = randomImage(width, height, 8);
    const QPointF pan(2.375, -1.625), centre(18, 4);
    const double zoom = 1.0 / 32;
    Image out(width, height);
    cameraShutter(frame.view(), out.view(), pan, zoom, centre);
    for (int k = 1; k <= 3; ++k) {
        Image moved = randomImage(width + k, height, 9 + k);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                moved.pixel(x + k, y) = frame.pixel(x, y);
        Image movedOut(width + k, height);
        cameraShutter(moved.view(), movedOut.view(), pan, zoom, centre + QPointF(k, 0));
        // From column 4 on, the sample behind lies inside the frame.
        for (int y = 0; y < height; ++y)
            for (int x = 4; x < width; ++x)
                ASSERT_EQ(movedOut.pixel(x + k, y), out.pixel(x, y)) << "k " << k << " at " << x << "," << y;
    }
}

TEST(CameraShutter, SamplesStayInsideTheFrame)
{
    // A large pan past the edge pulls in the edge pixels, never transparency.
    const Image frame = solid(12, 12, {10, 20, 30, 255});
    Image out(12, 12);
    cameraShutter(frame.view(), out.view(), {40, -25}, 0.3, {0, 0});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(out.pixel(x, y), (Rgba8{10, 20, 30, 255}));
}

namespace {

double smoothstepReference(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

TEST(Spotlight, DarkensOutsideAndTintsTheRing)
{
    const QPointF centre(20.5, 14);
    const RgbColor ring{0.34, 0.96, 0.73};
    for (double opacity : {1.0, 0.4}) {
        Image image = randomImage(41, 29, 4);
        const Reference before = referenceOf(image.view());
        spotlight(image.view(), centre, 15, opacity, ring);
        Reference expected = before;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 41; ++x) {
                const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) / 15;
                const double shade = smoothstepReference(0.78, 1, d) * opacity * 0.45;
                const double outline = (1 - smoothstepReference(0.035, 0.07, std::abs(d - 0.86))) * opacity * 0.2;
                const double a = before.at(x, y, 3);
                const double colour[3] = {ring.red, ring.green, ring.blue};
                for (int c = 0; c < 3; ++c) {
                    const double darkened = before.at(x, y, c) * (1 - shade);
                    expected.at(x, y, c) = darkened + (colour[c] * a - darkened) * outline;
                }
            }
        EXPECT_TRUE(matches(image.view(), expected)) << "opacity " << opacity;
    }
}

TEST(Spotlight, EdgeCasesOfOpacityAndRadius)
{
    Image image = solid(30, 1, {200, 200, 200, 255});
    spotlight(image.view(), {0, 0.5}, 10, 0, {1, 0, 0});
    EXPECT_EQ(image.pixel(29, 0), (Rgba8{200, 200, 200, 255}));

    // Beyond the radius at full opacity: multiplied by 0.55.
    spotlight(image.view(), {0, 0.5}, 10, 1, {1, 0, 0});
    EXPECT_EQ(image.pixel(15, 0), (Rgba8{110, 110, 110, 255}));
    EXPECT_EQ(image.pixel(3, 0), (Rgba8{200, 200, 200, 255}));

    // A radius below 1 acts as 1: two pixels away is already outside.
    Image small = solid(3, 1, {100, 100, 100, 255});
    spotlight(small.view(), {0.5, 0.5}, 0.01, 1, {0, 0, 0});
    EXPECT_EQ(small.pixel(2, 0), (Rgba8{55, 55, 55, 255}));
}

TEST(CursorBlur, NonFiniteParametersNeverReachPixelIndices)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const Image frame = randomImage(8, 5, 21);

    Image out(8, 5);
    cameraShutter(frame.view(), out.view(), {nan, 1}, 0.1, {4, 2});
    EXPECT_TRUE(matches(out.view(), referenceOf(frame.view()), 0));
    cameraShutter(frame.view(), out.view(), {1, 1}, inf, {4, 2});
    EXPECT_TRUE(matches(out.view(), referenceOf(frame.view()), 0));

    Image lit = frame.clone();
    spotlight(lit.view(), {nan, 2}, 5, 1, {1, 1, 1});
    spotlight(lit.view(), {2, 2}, nan, 1, {1, 1, 1});
    EXPECT_TRUE(matches(lit.view(), referenceOf(frame.view()), 0));

    // A broken offset contributes nothing but still divides.
    const Image sprite = solid(4, 4, {200, 200, 200, 200});
    const std::vector<QPointF> offsets{{0, 0}, {nan, inf}, {1e12, 0}};
    const auto blurred = cursorShutter(sprite.view(), {}, offsets);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->image.width(), 4);
    EXPECT_EQ(blurred->image.pixel(1, 1), (Rgba8{67, 67, 67, 67}));

    // Far centres and huge radii: the whole frame inside 0.78 of the radius, or wholly outside it.
    Image inside = frame.clone();
    spotlight(inside.view(), {1e300, -1e300}, 1e301, 1, {1, 1, 1});
    EXPECT_TRUE(matches(inside.view(), referenceOf(frame.view()), 0));
    Image outside = frame.clone(), beyond = frame.clone();
    spotlight(outside.view(), {1e300, -1e300}, 1e290, 1, {1, 1, 1});
    spotlight(beyond.view(), {1000, 0}, 1, 1, {1, 1, 1});
    EXPECT_TRUE(matches(outside.view(), referenceOf(beyond.view()), 0));
}
