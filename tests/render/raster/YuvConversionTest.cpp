#include "render/raster/YuvConversion.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

constexpr double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb;

struct Planes {
    int width, height;
    std::vector<uint8_t> y, cb, cr;
    Planes(int w, int h)
        : width(w), height(h), y(std::size_t(w) * h), cb(std::size_t((w + 1) / 2) * ((h + 1) / 2)),
          cr(cb.size())
    {
    }
    Yuv420View view()
    {
        return {y.data(), width, cb.data(), (width + 1) / 2, cr.data(), (width + 1) / 2, width, height};
    }
    uint8_t chroma(const std::vector<uint8_t>& plane, int x, int y) const
    {
        return plane[std::size_t(y / 2) * ((width + 1) / 2) + x / 2];
    }
};

Planes randomPlanes(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    Planes p(width, height);
    for (auto* plane : {&p.y, &p.cb, &p.cr})
        for (uint8_t& v : *plane)
            v = uint8_t(random());
    return p;
}

} // namespace

TEST(YuvConversion, DecodesLikeTheBt709Equations)
{
    for (YuvRange range : {YuvRange::Video, YuvRange::Full}) {
        const bool video = range == YuvRange::Video;
        for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {7, 5}, {33, 4}}) {
            Planes planes = randomPlanes(w, h, unsigned(w * 31 + h));
            Image out(w, h);
            yuv420ToRgba(planes.view(), out.view(), range);
            Reference expected(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double luma = video ? (planes.y[y * w + x] - 16) / 219.0 : planes.y[y * w + x] / 255.0;
                    const double scale = video ? 224.0 : 255.0;
                    const double cb = (planes.chroma(planes.cb, x, y) - 128) / scale;
                    const double cr = (planes.chroma(planes.cr, x, y) - 128) / scale;
                    expected.at(x, y, 0) = 255 * (luma + 2 * (1 - kr) * cr);
                    expected.at(x, y, 1) = 255 * (luma - 2 * kb * (1 - kb) / kg * cb - 2 * kr * (1 - kr) / kg * cr);
                    expected.at(x, y, 2) = 255 * (luma + 2 * (1 - kb) * cb);
                    expected.at(x, y, 3) = 255;
                }
            EXPECT_TRUE(matches(out.view(), expected)) << w << "x" << h << (video ? " video" : " full");
        }
    }
}

TEST(YuvConversion, EncodesLikeTheBt709EquationsWithBlockMeans)
{
    for (YuvRange range : {YuvRange::Video, YuvRange::Full}) {
        const bool video = range == YuvRange::Video;
        for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {7, 5}, {33, 4}}) {
            const Image image = randomImage(w, h, unsigned(w * 17 + h));
            Planes planes(w, h);
            rgbaToYuv420(image.view(), planes.view(), range);
            const auto luma = [&](const Rgba8& p) { return kr * p.r + kg * p.g + kb * p.b; };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double expected = video ? 16 + 219 * luma(image.pixel(x, y)) / 255 : luma(image.pixel(x, y));
                    EXPECT_NEAR(planes.y[y * w + x], expected, 1.0) << x << "," << y;
                }
            const double scale = video ? 224.0 / 255 : 1.0;
            for (int by = 0; by < (h + 1) / 2; ++by)
                for (int bx = 0; bx < (w + 1) / 2; ++bx) {
                    double cb = 0, cr = 0;
                    int count = 0;
                    for (int y = by * 2; y < std::min(by * 2 + 2, h); ++y)
                        for (int x = bx * 2; x < std::min(bx * 2 + 2, w); ++x) {
                            const Rgba8& p = image.pixel(x, y);
                            cb += (p.b - luma(p)) / (2 * (1 - kb));
                            cr += (p.r - luma(p)) / (2 * (1 - kr));
                            ++count;
                        }
                    EXPECT_NEAR(planes.chroma(planes.cb, bx * 2, by * 2), 128 + scale * cb / count, 1.0);
                    EXPECT_NEAR(planes.chroma(planes.cr, bx * 2, by * 2), 128 + scale * cr / count, 1.0);
                }
        }
    }
}

// The vector loops (sixteen and eight pixels a step) against the one-block
// loop: each 2 × 2 block encoded alone must come out the same.
TEST(YuvConversion, EveryLoopEncodesABlockAlike)
{
    const int w = 58, h = 4;
    const Image image = randomImage(w, h, 5);
    Planes whole(w, h);
    rgbaToYuv420(image.view(), whole.view(), YuvRange::Video);
    for (int by = 0; by < h; by += 2)
        for (int bx = 0; bx < w; bx += 2) {
            Planes block(2, 2);
            rgbaToYuv420(image.view().sub(QRect(bx, by, 2, 2)), block.view(), YuvRange::Video);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(whole.y[std::size_t(by + i / 2) * w + bx + i % 2], block.y[i]) << bx << "," << by;
            EXPECT_EQ(whole.chroma(whole.cb, bx, by), block.cb[0]) << bx << "," << by;
            EXPECT_EQ(whole.chroma(whole.cr, bx, by), block.cr[0]) << bx << "," << by;
        }
}

TEST(YuvConversion, KnownColoursOfVideoRange)
{
    struct Known {
        Rgba8 rgba;
        uint8_t y, cb, cr;
    };
    for (const Known& k : {Known{{255, 255, 255, 255}, 235, 128, 128}, Known{{0, 0, 0, 255}, 16, 128, 128},
                           Known{{255, 0, 0, 255}, 63, 102, 240}, Known{{0, 0, 255, 255}, 32, 240, 118}}) {
        Image pixel(2, 2);
        for (int i = 0; i < 4; ++i)
            pixel.pixel(i % 2, i / 2) = k.rgba;
        Planes planes(2, 2);
        rgbaToYuv420(pixel.view(), planes.view(), YuvRange::Video);
        EXPECT_EQ(planes.y[0], k.y);
        EXPECT_EQ(planes.cb[0], k.cb);
        EXPECT_EQ(planes.cr[0], k.cr);
        Image back(2, 2);
        yuv420ToRgba(planes.view(), back.view(), YuvRange::Video);
        EXPECT_NEAR(back.pixel(1, 1).r, k.rgba.r, 2);
        EXPECT_NEAR(back.pixel(1, 1).g, k.rgba.g, 2);
        EXPECT_NEAR(back.pixel(1, 1).b, k.rgba.b, 2);
    }
}
