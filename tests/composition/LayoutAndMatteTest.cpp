#include "composition/PersonMask.h"
#include "composition/PlainFrameLayout.h"
#include "render/raster/Compositing.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vido;

TEST(PlainFrameLayout, ContentAndHalves)
{
    const QRectF landscape(0, 0, 1920, 1080);
    const QRectF portrait(0, 0, 1080, 1920);
    const QList<std::tuple<const char*, QRectF, double, QRectF>> content{
        {"negative padding is edge to edge", landscape, -0.1, landscape},
        {"not a number is none", landscape, std::nan(""), landscape},
        {"0.1 of the shorter side", landscape, 0.1, {108, 108, 1704, 864}},
        {"0.5 is used as 0.24", portrait, 0.5, {259.2, 259.2, 561.6, 1401.6}},
    };
    for (const auto& [name, canvas, padding, expected] : content)
        EXPECT_EQ(PlainFrameLayout::contentRect(canvas, padding), expected) << name;

    // y-up: the upper half has the larger y.
    const auto tall = PlainFrameLayout::split(portrait, portrait);
    EXPECT_EQ(tall.screen, QRectF(0, 960, 1080, 960));
    EXPECT_EQ(tall.camera, QRectF(0, 0, 1080, 960));
    const auto wide = PlainFrameLayout::split(landscape, landscape);
    EXPECT_EQ(wide.screen, QRectF(0, 0, 960, 1080));
    EXPECT_EQ(wide.camera, QRectF(960, 0, 960, 1080));
    const QRectF square(0, 0, 500, 500);
    EXPECT_EQ(PlainFrameLayout::split(square, square).camera, QRectF(250, 0, 250, 500));
}

TEST(PlainFrameLayout, MappingsOntoTheCanvas)
{
    // A 1000 × 500 crop at (100, 50) fitted at half size into (10, 20).
    const QRectF fitted(10, 20, 500, 250);
    EXPECT_EQ(PlainFrameLayout::loupeOnCanvas({300, 150, 200, 100}, fitted, {100, 50, 1000, 500}, 0.5),
              QRectF(110, 70, 100, 50));
    EXPECT_EQ(PlainFrameLayout::pointerOnCanvas({500, 250}, {0, 0, 1000, 500}, fitted), QPointF(260, 145));
    EXPECT_EQ(PlainFrameLayout::aspectFit({1600, 900}, {0, 0, 1000, 1000}), QRectF(0, 218.75, 1000, 562.5));
}

TEST(PersonMask, DownscaleForBubble)
{
    struct Case {
        QSize size;
        double side;
        QSize expected;
    };
    const QList<Case> cases{
        {{1280, 720}, 400, {889, 500} /* factor 500 / 720 */},
        {{1280, 720}, 100, {455, 256} /* at least 256 */},
        {{400, 300}, 300, {400, 300} /* never enlarged */},
        {{640, 360}, 288, {640, 360} /* factor exactly 1 */},
        {{0, 0}, 100, {0, 0}},
    };
    for (const Case& c : cases) {
        Image image(c.size.width(), c.size.height(), Image::Contents::Transparent);
        EXPECT_EQ(PersonMask::downscaleForBubble(image, c.side).rect().size(), c.expected) << c.side;
    }
}

TEST(PersonMask, RefineTrimsAndFeathersAtTheCameraSize)
{
    // Camera 720 × 720: one unit is one pixel. The mask is the left half.
    Image camera(720, 720);
    fill(camera.view(), {128, 128, 128, 255});
    Image mask(90, 90, Image::Contents::Transparent);
    fill(mask.view(QRect(0, 0, 45, 90)), {255, 255, 255, 255});
    const auto edge = [](const Image& m) {
        int x = 0;
        while (x < m.width() && m.pixel(x, 360).a > 127)
            ++x;
        return x;
    };
    const Image plain = PersonMask::refine(mask, camera, 0, 0);
    ASSERT_EQ(plain.rect().size(), QSize(720, 720));
    EXPECT_NEAR(edge(plain), 360, 4);
    const Image trimmed = PersonMask::refine(mask, camera, 5, 0);
    EXPECT_NEAR(edge(trimmed), edge(plain) - 5, 1);
    const Image feathered = PersonMask::refine(mask, camera, 0, std::nan(""));
    // Feathered by 5: the edge is soft over several pixels.
    EXPECT_GT(feathered.pixel(edge(plain) + 3, 360).a, 5);
    EXPECT_LT(feathered.pixel(edge(plain) - 3, 360).a, 250);

    Image background(720, 720);
    fill(background.view(), {0, 0, 255, 255});
    const Image blended = PersonMask::blendThroughMask(camera, background, plain);
    EXPECT_EQ(blended.pixel(100, 360), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(blended.pixel(600, 360), (Rgba8{0, 0, 255, 255}));
}

TEST(PersonMask, OrientMirrors)
{
    Image image(3, 1);
    image.pixel(0, 0) = {1, 0, 0, 255};
    image.pixel(1, 0) = {2, 0, 0, 255};
    image.pixel(2, 0) = {3, 0, 0, 255};
    EXPECT_EQ(PersonMask::orientCameraImage(image, true).pixel(0, 0).r, 3);
    EXPECT_EQ(PersonMask::orientCameraImage(image, false).pixel(0, 0).r, 1);
}
