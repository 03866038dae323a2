#include "guides/export/GuideScreenshots.h"
#include "platform/media/FrameGrabber.h"
#include "render/raster/QImageConversion.h"
#include "support/media/MediaFixtures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// Each pixel tells where it came from: red is x, green is y from the top.
Image coordinateFrame(int width = 400, int height = 200)
{
    Image frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.pixel(x, y) = {uint8_t(x % 256), uint8_t(y % 256), 0, 255};
    return frame;
}

GuideImagePlan plan(std::optional<QPointF> point = {}, std::optional<QRectF> element = {}, bool detail = false)
{
    GuideImagePlan s;
    s.point = point;
    s.element = element;
    s.detail = detail;
    s.number = 1;
    return s;
}

QImage decoded(const GuideScreenshot& shot)
{
    const QImage image = QImage::fromData(shot.png, "png").convertToFormat(QImage::Format_RGBA8888);
    EXPECT_EQ(image.size(), QSize(shot.width, shot.height));
    return image;
}

// Where the picture's top left pixel came from in the frame.
QPoint origin(const QImage& image) { return {qRed(image.pixel(0, 0)), qGreen(image.pixel(0, 0))}; }

// The frame has no blue; the accent is mostly blue, the badge's digits white.
bool isAccent(QRgb c) { return qBlue(c) > 120 && qGreen(c) < 100; }

GuideScreenshot shoot(const GuideImagePlan& s, std::optional<SourceCrop> crop = {}, bool marked = false,
                      const QList<CoverRegion>& covers = {})
{
    return GuideScreenshots::render(coordinateFrame(), s, crop, covers, marked, 1);
}

} // namespace

TEST(GuideScreenshots, RegionFromCropAndCloseUp)
{
    struct Case {
        const char* name;
        GuideImagePlan plan;
        std::optional<SourceCrop> crop;
        QSize size;
        QPoint origin;
    };
    const QList<Case> cases{
        {"whole frame", plan(), {}, {400, 200}, {0, 0}},
        // 12.5 → 13 and 212.5 → 213.
        {"crop edges rounded", plan(), SourceCrop{0.03125, 0.25, 0.5, 0.5}, {200, 100}, {13, 50}},
        // 99.8 → 100 on the upward axis: the row above the middle.
        {"crop at least a pixel", plan(), SourceCrop{0.5, 0.5, 0.001, 0.001}, {1, 1}, {200, 99}},
        {"close-up on a point", plan(QPointF(0.5, 0.5), {}, true), {}, {136, 68}, {132, 66}},
        {"close-up shifted inside", plan(QPointF(0.01, 0.99), {}, true), {}, {136, 68}, {0, 132}},
        {"close-up twice a wide element", plan(QPointF(0.9, 0.9), QRectF(0.3, 0.1, 0.25, 0.1), true), {},
         {200, 68}, {70, 0}},
        {"detail without target", plan({}, {}, true), {}, {400, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuideScreenshot shot = shoot(c.plan, c.crop);
        EXPECT_EQ(QSize(shot.width, shot.height), c.size);
        EXPECT_EQ(origin(decoded(shot)), c.origin);
    }
}

TEST(GuideScreenshots, HotspotInThePictureOrNone)
{
    const GuideScreenshot point = shoot(plan(QPointF(0.25, 0.5)));
    ASSERT_TRUE(point.hotspot);
    EXPECT_EQ(*point.hotspot, (GuideHotspot{.x = 0.25, .y = 0.5, .width = std::nullopt, .height = std::nullopt}));

    const GuideScreenshot element = shoot(plan(QPointF(0.9, 0.9), QRectF(0.5, 0.5, 0.25, 0.25)), SourceCrop{0.5, 0.5, 0.5, 0.5});
    ASSERT_TRUE(element.hotspot);
    EXPECT_DOUBLE_EQ(element.hotspot->x, 0.25);
    EXPECT_DOUBLE_EQ(element.hotspot->y, 0.25);
    EXPECT_EQ(element.hotspot->width, 0.5);
    EXPECT_EQ(element.hotspot->height, 0.5);

    // A click outside the crop: the picture without a hotspot.
    const GuideScreenshot outside = shoot(plan(QPointF(0.1, 0.1)), SourceCrop{0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(outside.width, 200);
    EXPECT_FALSE(outside.hotspot);
    EXPECT_FALSE(shoot(plan()).hotspot);
}

TEST(GuideScreenshots, RingAndBadgeOnlyWhenMarkedAndRoomy)
{
    // s = 7 for a shorter side up to 250 pixels; the badge sits up and right
    // of the click.
    const QImage ring = decoded(shoot(plan(QPointF(0.5, 0.5)), {}, true));
    EXPECT_TRUE(isAccent(ring.pixel(200 + 7, 100)));
    EXPECT_TRUE(isAccent(ring.pixel(qRound(200 + 9.45 - 5), qRound(100 - 9.45))));
    EXPECT_FALSE(isAccent(ring.pixel(200, 100)));
    EXPECT_FALSE(isAccent(decoded(shoot(plan(QPointF(0.5, 0.5)))).pixel(200 + 7, 100)));

    // Marker element without an element rectangle rings the point.
    GuideImagePlan element = plan(QPointF(0.5, 0.5));
    element.marker = GuideRow::Marker::element;
    EXPECT_TRUE(isAccent(decoded(shoot(element, {}, true)).pixel(200 + 7, 100)));
    // An element frame instead of the ring when there is one.
    element.element = QRectF(0.25, 0.25, 0.5, 0.5);
    const QImage framed = decoded(shoot(element, {}, true));
    EXPECT_TRUE(isAccent(framed.pixel(98, 100)));
    EXPECT_FALSE(isAccent(framed.pixel(200 + 7, 100)));

    // Neither point nor element: the badge alone, top left.
    EXPECT_TRUE(isAccent(decoded(shoot(plan(), {}, true)).pixel(qRound(11.2 - 5), qRound(11.2))));
    // At the right edge the badge is pulled inside by its radius.
    EXPECT_TRUE(isAccent(decoded(shoot(plan(QPointF(0.999, 0.5)), {}, true)).pixel(393 - 5, qRound(100 - 9.45))));

    // 14 pixels or less on the shorter side: nothing drawn.
    const SourceCrop small{0.5, 0.5, 14.0 / 400, 14.0 / 200};
    const GuideImagePlan inside = plan(QPointF(0.5 + 7.0 / 400, 0.5 + 7.0 / 200));
    EXPECT_EQ(decoded(shoot(inside, small, true)), decoded(shoot(inside, small, false)));
    const SourceCrop roomy{0.5, 0.5, 15.0 / 400, 15.0 / 200};
    EXPECT_NE(decoded(shoot(inside, roomy, true)), decoded(shoot(inside, roomy, false)));
}

TEST(GuideScreenshots, CoversApplyToTheWholeFrameBeforeTheCrop)
{
    CoverRegion cover;
    cover.start = 0;
    cover.end = 10;
    cover.width = 0.5;
    cover.height = 1;
    cover.style = CoverRegion::Style::solid;
    const QImage picture = decoded(shoot(plan(), SourceCrop{0.25, 0, 0.5, 1}, false, {cover}));
    ASSERT_EQ(picture.width(), 200);
    EXPECT_NE(picture.pixel(10, 100), qRgba(110, 100, 0, 255));
    EXPECT_EQ(picture.pixel(150, 100), qRgba(250, 100, 0, 255));
    // Outside the cover's time nothing is hidden.
    const QImage later = decoded(GuideScreenshots::render(coordinateFrame(), plan(), SourceCrop{0.25, 0, 0.5, 1},
                                                          {cover}, false, 20));
    EXPECT_EQ(later.pixel(10, 100), qRgba(110, 100, 0, 255));
}

TEST(GuideScreenshots, TheExactFrameOfTheMovie)
{
    const media::FFmpegFrameGrabber grabber;
    const QString movie = test::fixturePath(test::Fixture::barcode60);
    for (const double seconds : {1.0, 1.5, 0.25}) {
        GuideImagePlan s = plan();
        s.time = seconds;
        const GuideScreenshot shot = GuideScreenshots::image(s, grabber, movie, std::nullopt, {}, false);
        EXPECT_EQ(QSize(shot.width, shot.height), QSize(320, 180));
        const Image frame = imageFromQImage(QImage::fromData(shot.png).convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        EXPECT_EQ(test::barcodeOf(frame.view()), qRound(seconds * 60)) << seconds;
    }
    GuideImagePlan missing = plan();
    EXPECT_ANY_THROW(GuideScreenshots::image(missing, grabber, test::fixturePath(test::Fixture::notAMovie),
                                             std::nullopt, {}, false));
}

// Frame 2 of the movie is missing: asked for its time, the decoder gives
// frame 1, and a cover that begins after frame 1 must not reach it.
TEST(GuideScreenshots, CoversGoByTheTimeOfTheFrameShown)
{
    const media::FFmpegFrameGrabber grabber;
    const QString movie = test::fixturePath(test::Fixture::variableRate);
    CoverRegion cover;
    cover.start = 1.5 / 30;
    cover.end = 3;
    cover.width = 1;
    cover.height = 1;
    cover.style = CoverRegion::Style::solid;
    // Frame 3 is covered: the black picture reads as code 0.
    for (const auto& [seconds, shown] : {std::pair{2.2 / 30, 1}, std::pair{3.2 / 30, 0}}) {
        GuideImagePlan s = plan();
        s.time = seconds;
        const GuideScreenshot shot = GuideScreenshots::image(s, grabber, movie, std::nullopt, {cover}, false);
        const Image frame = imageFromQImage(QImage::fromData(shot.png).convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        EXPECT_EQ(test::barcodeOf(frame.view()), shown) << seconds;
    }
}
