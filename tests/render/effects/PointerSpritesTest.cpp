#include "render/effects/PointerSprites.h"

#include "render/raster/QImageConversion.h"

#include <QImage>
#include <gtest/gtest.h>
#include <thread>

using namespace vido;

namespace {

// The bitmap pixel under a point of the sprite's drawing (origin bottom left, y up).
const Rgba8& at(const Sprite& sprite, double x, double y)
{
    return sprite.image.pixel(int(x * sprite.scale), int((sprite.extent().height() - y) * sprite.scale));
}

} // namespace

TEST(PointerSprites, ExtentsAndBitmapSizes)
{
    struct Case {
        const Sprite& sprite;
        QSizeF extent;
        QSize bitmap;
    };
    for (const Case& c : {Case{PointerSprites::classic(), {32, 40}, {96, 120}},
                          Case{PointerSprites::touch(), {32, 40}, {96, 120}},
                          Case{PointerSprites::pixel(), {32, 40}, {32, 40}},
                          Case{PointerSprites::clickRing(), {64, 64}, {192, 192}}}) {
        EXPECT_EQ(c.sprite.extent(), c.extent);
        EXPECT_EQ(c.sprite.image.width(), c.bitmap.width());
        EXPECT_EQ(c.sprite.image.height(), c.bitmap.height());
    }
}

TEST(PointerSprites, ClassicArrowPointsToTheTopLeft)
{
    const Sprite& arrow = PointerSprites::classic();
    // The tip is drawn by the dark outline.
    EXPECT_GT(at(arrow, 4.2, 35.6).a, 200);
    EXPECT_LT(at(arrow, 4.2, 35.6).r, 60);
    EXPECT_EQ(at(arrow, 8, 25), (Rgba8{255, 255, 255, 255})); // white inside
    EXPECT_EQ(at(arrow, 4, 20).a, 255);                      // outline along the left edge
    EXPECT_LT(at(arrow, 4, 20).r, 60);
    for (auto [x, y] : {std::pair{28.0, 38.0}, {25.0, 5.0}, {1.0, 1.0}, {30.0, 30.0}, {1.5, 20.0}})
        EXPECT_EQ(at(arrow, x, y), Rgba8{}) << x << "," << y;
}

TEST(PointerSprites, TouchDiscIsTranslucentWithADarkRim)
{
    const Sprite& disc = PointerSprites::touch();
    const Rgba8 centre = at(disc, 13, 27);
    EXPECT_NEAR(centre.a, 0.78 * 255, 2);
    EXPECT_NEAR(centre.r, 0.93 * 0.78 * 255, 2);
    const Rgba8 rim = at(disc, 6.2, 27);
    EXPECT_GT(rim.a, 200);
    EXPECT_LT(rim.r, 60);
    EXPECT_EQ(at(disc, 28, 5), Rgba8{});
    EXPECT_EQ(at(disc, 13, 36), Rgba8{});
}

TEST(PointerSprites, PixelArrowIsHardEdgedAndNineSquaresWideAtItsBase)
{
    const Sprite& arrow = PointerSprites::pixel();
    const Image& image = arrow.image;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_TRUE(image.pixel(x, y).a == 0 || image.pixel(x, y).a == 255) << x << "," << y;
    // Row r of squares covers bitmap rows 2 + 2r and 3 + 2r.
    const auto squaresInRow = [&](int row) {
        int opaque = 0;
        for (int x = 0; x < image.width(); ++x)
            opaque += image.pixel(x, 2 + 2 * row).a == 255;
        return opaque / 2;
    };
    for (int row = 0; row <= 10; ++row)
        EXPECT_EQ(squaresInRow(row), std::min(row + 1, 9)) << "row " << row;
    for (int x = 4; x < 22; ++x)
        EXPECT_EQ(image.pixel(x, 22), (Rgba8{10, 10, 10, 255})); // row 10 all dark
    EXPECT_EQ(image.pixel(6, 12), (Rgba8{255, 255, 255, 255}));  // row 5, second square light
    EXPECT_EQ(image.pixel(4, 12), (Rgba8{10, 10, 10, 255}));     // row 5, first square dark
}

TEST(PointerSprites, ClickRingIsAnOutlineInTheDefaultClickColour)
{
    const Sprite& ring = PointerSprites::clickRing();
    EXPECT_EQ(at(ring, 32, 32), Rgba8{});
    EXPECT_EQ(at(ring, 1, 1), Rgba8{});
    const Rgba8 outline = at(ring, 32, 4);
    EXPECT_NEAR(outline.a, 0.95 * 255, 2);
    EXPECT_NEAR(outline.r, 0.34 * 0.95 * 255, 2);
    EXPECT_NEAR(outline.g, 0.96 * 0.95 * 255, 2);
    EXPECT_NEAR(outline.b, 0.73 * 0.95 * 255, 2);
}

TEST(PointerSprites, MatchReferenceDrawingsOfAnotherRasteriser)
{
    // Drawn with ImageMagick from the same shapes (see data/README).
    struct Case {
        const Sprite& sprite;
        const char* file;
    };
    for (const Case& c : {Case{PointerSprites::classic(), "classic.png"}, Case{PointerSprites::touch(), "touch.png"},
                          Case{PointerSprites::pixel(), "pixel.png"},
                          Case{PointerSprites::clickRing(), "click-ring.png"}}) {
        const QImage reference(QStringLiteral(VIDO_TEST_DATA "/") + c.file);
        ASSERT_FALSE(reference.isNull()) << c.file;
        const Image expected = imageFromQImage(reference);
        ASSERT_EQ(expected.width(), c.sprite.image.width());
        ASSERT_EQ(expected.height(), c.sprite.image.height());
        double total = 0;
        int far = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const Rgba8 a = c.sprite.image.pixel(x, y), b = expected.pixel(x, y);
                const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                                 std::abs(a.a - b.a)});
                total += difference;
                far += difference > 200; // antialiased edges may differ by half a pixel, shapes may not
            }
        EXPECT_LT(total / (expected.width() * expected.height()), 6.0) << c.file;
        EXPECT_LT(far, expected.width() * expected.height() / 200) << c.file;
    }
}

TEST(PointerSprites, ConcurrentFirstUseDrawsOnce)
{
    const Sprite* seen[4] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { seen[i] = &PointerSprites::clickRing(); });
    for (std::thread& t : threads)
        t.join();
    for (const Sprite* s : seen)
        EXPECT_EQ(s, seen[0]);
}
