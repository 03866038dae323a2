#include "FrameTestSupport.h"
#include "render/effects/CoverDrawing.h"
#include "render/effects/CoverFilterCache.h"
#include "render/raster/Compositing.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vido;
using namespace vido::test;

namespace {

constexpr Rgba8 solid{11, 14, 19, 255};

CoverRegion cover(double x, double y, double w, double h, std::optional<CoverRegion::Style> style = {})
{
    CoverRegion region;
    region.start = 0;
    region.end = 10;
    region.x = x;
    region.y = y;
    region.width = w;
    region.height = h;
    region.style = style;
    return region;
}

bool coverPixelsEqual(const Image& a, const Image& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y)))
                return false;
    return true;
}

MaskKeyframe keyframe(double time, double x, bool uncertain = false)
{
    return MaskKeyframe{time, QRectF(x, 0.1, 0.2, 0.2), uncertain ? std::optional(true) : std::nullopt};
}

} // namespace

TEST(CoverDrawing, OpacityFadesBySmoothstepOutsideTheRange)
{
    CoverRegion region = cover(0, 0, 1, 1);
    region.start = 2;
    region.end = 4;
    region.fade = 0.5;
    const MovingCover moving(region);
    const std::pair<double, double> cases[] = {{2, 1}, {3.999, 1}, {1.75, 0.5}, {4.25, 0.5}, {1.5, 0}, {1, 0}, {4.5, 0}};
    for (const auto& [t, opacity] : cases)
        EXPECT_NEAR(moving.opacity(t), opacity, 1e-9) << t;
    region.fade.reset();
    EXPECT_EQ(MovingCover(region).opacity(1.99), 0);
}

TEST(CoverDrawing, KeyframesMoveBlendOrHideEverything)
{
    CoverRegion region = cover(0, 0, 0.1, 0.1);
    region.keyframes = QList<MaskKeyframe>{keyframe(2, 0.6), keyframe(1, 0.2)};
    EXPECT_NEAR(MovingCover(region).rect(1.5).rect.x(), 0.4, 1e-9);
    EXPECT_NEAR(MovingCover(region).rect(0).rect.x(), 0.2, 1e-9);
    // A keyframe stored with a negative width blends by its standardised form.
    region.keyframes = QList<MaskKeyframe>{{1, QRectF(0.3, 0.1, -0.1, 0.2), std::nullopt},
                                           {2, QRectF(0.2, 0.1, 0.3, 0.2), std::nullopt}};
    const QRectF blended = MovingCover(region).rect(1.5).rect;
    EXPECT_NEAR(blended.x(), 0.2, 1e-9);
    EXPECT_NEAR(blended.y(), 0.1, 1e-9);
    EXPECT_NEAR(blended.width(), 0.2, 1e-9);
    EXPECT_NEAR(blended.height(), 0.2, 1e-9);
    region.keyframes = QList<MaskKeyframe>{keyframe(2, 0.6), keyframe(1, 0.2)};
    region.followsSourceFrames = true;
    EXPECT_NEAR(MovingCover(region).rect(1.5).rect.width(), 0.6, 1e-9);
    region.keyframes = QList<MaskKeyframe>{keyframe(1, 0.2), keyframe(2, 0.6, true)};
    EXPECT_TRUE(MovingCover(region).rect(1.5).uncertain);
    EXPECT_TRUE(MovingCover(region).rect(2).uncertain); // the last keyframe is flagged
    region.keyframes = QList<MaskKeyframe>{keyframe(1, 0.2), keyframe(2, 0.6)};
    EXPECT_TRUE(MovingCover(region).rect(std::numeric_limits<double>::quiet_NaN()).uncertain);
    // A keyframe holding a number that is not finite leaves the cover's place unknown.
    region.keyframes = QList<MaskKeyframe>{keyframe(1, 0.2), keyframe(2, std::numeric_limits<double>::infinity())};
    EXPECT_TRUE(MovingCover(region).rect(1.5).uncertain);
}

TEST(CoverDrawing, AFlaggedKeyframeLeavesThePlaceUnknownAtItsTimeAndBeyondTheEnds)
{
    CoverRegion region = cover(0, 0, 0.1, 0.1);
    region.keyframes = QList<MaskKeyframe>{keyframe(1, 0.2, true), keyframe(2, 0.4, true), keyframe(3, 0.6),
                                           keyframe(4, 0.8, true)};
    const MovingCover moving(region);
    const QRectF whole(0, 0, 1, 1);
    struct Case {
        double t;
        QRectF rect;
        bool uncertain;
    };
    const Case cases[] = {
        {0.5, QRectF(0.2, 0.1, 0.2, 0.2), true},       {1, QRectF(0.2, 0.1, 0.2, 0.2), true},
        {2, QRectF(0.4, 0.1, 0.2, 0.2), true},         {2 + 0.5e-6, QRectF(0.4, 0.1, 0.2, 0.2), true},
        {2 + 2e-6, whole, true},                       {3, QRectF(0.6, 0.1, 0.2, 0.2), false},
        {3 + 0.5e-6, QRectF(0.6, 0.1, 0.2, 0.2), false}, {4 - 0.5e-6, whole, true},
        {4, QRectF(0.8, 0.1, 0.2, 0.2), true},         {9, QRectF(0.8, 0.1, 0.2, 0.2), true},
    };
    for (const Case& c : cases) {
        const MovingCover::Shape shape = moving.rect(c.t);
        EXPECT_EQ(shape.rect, c.rect) << c.t;
        EXPECT_EQ(shape.uncertain, c.uncertain) << c.t;
    }

    // A blurring cover whose tracking failed darkens the whole frame.
    CoverRegion lost = cover(0, 0, 1, 1, CoverRegion::Style::blur);
    lost.keyframes = QList<MaskKeyframe>{MaskKeyframe{0, QRectF(0, 0, 1, 1), true}};
    Image image = greyFrame();
    FrameEffects::applyCovers({MovingCover(lost)}, image.view(), 0);
    EXPECT_EQ(image.pixel(50, 25), (Rgba8{11, 14, 19, 255}));
    EXPECT_EQ(image.pixel(0, 0), image.pixel(99, 49));
}

// A stored negative width or height is standardised before the margin
// grows it, wherever the time falls against the keyframes.
TEST(CoverDrawing, NegativeSizesCoverLikeTheirStandardisedTwins)
{
    const QRectF negative[] = {QRectF(0.3, 0.1, -0.1, 0.2), QRectF(0.5, 0.6, 0.2, -0.3), QRectF(0.7, 0.8, -0.2, -0.4)};
    const QRectF other(0.1, 0.2, 0.3, 0.2);
    const double times[] = {0.5, 1, 1.5, 2, 2.5, 3, 4};
    for (const QRectF& stored : negative) {
        for (bool follows : {false, true}) {
            const auto region = [&](const QRectF& r) {
                CoverRegion c = cover(r.x(), r.y(), r.width(), r.height());
                c.keyframes = QList<MaskKeyframe>{{1, r, std::nullopt}, {2, other, std::nullopt}, {3, r, std::nullopt}};
                c.followsSourceFrames = follows;
                return c;
            };
            CoverRegion still = region(stored);
            CoverRegion stillTwin = region(stored.normalized());
            still.keyframes.reset();
            stillTwin.keyframes.reset();
            const std::pair<CoverRegion, CoverRegion> pairs[] = {{region(stored), region(stored.normalized())},
                                                                 {still, stillTwin}};
            for (const auto& [asStored, twin] : pairs) {
                for (double t : times) {
                    SCOPED_TRACE(testing::Message() << stored.x() << ',' << stored.y() << " follows " << follows
                                                    << " keyframes " << asStored.keyframes.has_value() << " t " << t);
                    Image a = greyFrame();
                    Image b = greyFrame();
                    FrameEffects::applyCovers({MovingCover(asStored)}, a.view(), t);
                    FrameEffects::applyCovers({MovingCover(twin)}, b.view(), t);
                    EXPECT_EQ(coveredArea({MovingCover(asStored)}, QSize(100, 50), t),
                              coveredArea({MovingCover(twin)}, QSize(100, 50), t));
                    int differing = 0;
                    for (int y = 0; y < 50; ++y)
                        for (int x = 0; x < 100; ++x)
                            differing += a.pixel(x, y) != b.pixel(x, y);
                    EXPECT_EQ(differing, 0);
                }
            }
        }
    }
    // On a frame 1920 wide: x 382 to 577 (a pixel more where 0.3 − 0.1 rounds
    // below 0.2), never 386 to 573.
    const QRect area = coveredArea({MovingCover(cover(0.3, 0.1, -0.1, 0.2))}, QSize(1920, 1080), 1);
    EXPECT_TRUE(area.contains(QRect(QPoint(382, 106), QPoint(577, 325)))) << area.x() << ' ' << area.right();
    EXPECT_GE(area.x(), 381);
}

TEST(CoverDrawing, SolidFillsItsGrownRectangleOnly)
{
    Image image = greyFrame();
    // 10 × 10 pixels at (20, 10), grown to 14 × 14 at (18, 8); no style is solid.
    FrameEffects::applyCovers({MovingCover(cover(0.2, 0.2, 0.1, 0.2))}, image.view(), 1);
    EXPECT_EQ(image.pixel(18, 8), solid);
    EXPECT_EQ(image.pixel(31, 21), solid);
    EXPECT_EQ(image.pixel(17, 8), grey);
    EXPECT_EQ(image.pixel(32, 21), grey);
    EXPECT_EQ(image.pixel(18, 22), grey);
}

TEST(CoverDrawing, ClippedToTheFrameAndSkippedOutside)
{
    Image image = greyFrame();
    FrameEffects::applyCovers({MovingCover(cover(0.95, 0.9, 0.5, 0.5)), MovingCover(cover(1.5, 0.2, 0.1, 0.1))},
                              image.view(), 1);
    EXPECT_EQ(image.pixel(99, 49), solid);
    EXPECT_EQ(image.pixel(93, 43), solid);
    EXPECT_EQ(image.pixel(92, 43), grey);
}

TEST(CoverDrawing, FiltersKeepAnEvenAreaEvenAndHideDetail)
{
    for (auto style : {CoverRegion::Style::blur, CoverRegion::Style::pixel}) {
        Image image = greyFrame();
        FrameEffects::applyCovers({MovingCover(cover(0.1, 0.1, 0.5, 0.6, style))}, image.view(), 1);
        // Edges are extended: the border is not darkened.
        EXPECT_EQ(image.pixel(8, 3), grey);
        EXPECT_EQ(image.pixel(30, 20), grey);

        Image detail = greyFrame();
        detail.pixel(30, 20) = {255, 255, 255, 255};
        FrameEffects::applyCovers({MovingCover(cover(0.1, 0.1, 0.5, 0.6, style))}, detail.view(), 1);
        EXPECT_LT(detail.pixel(30, 20).r, 200);
        EXPECT_EQ(detail.pixel(70, 40), grey);
    }
}

TEST(CoverDrawing, UncertainCoversFillTheFrameOnceAtTheHighestOpacity)
{
    const auto uncertainAt = [](double fadeDistance) {
        CoverRegion region = cover(0, 0, 0.1, 0.1);
        region.keyframes = QList<MaskKeyframe>{keyframe(0, 0.2, true), keyframe(10, 0.4)};
        region.start = 5 + fadeDistance;
        region.end = 20;
        region.fade = 1;
        return MovingCover(region);
    };
    // Opacities at t = 5: smoothstep(1 − d).
    const MovingCover low = uncertainAt(0.6);  // s 0.4 → 0.352
    const MovingCover high = uncertainAt(0.2); // s 0.8 → 0.896
    Image image = greyFrame();
    FrameEffects::applyCovers({low, high}, image.view(), 5);
    const double o = high.opacity(5);
    EXPECT_NEAR(image.pixel(50, 25).r, 120 * (1 - o) + 11 * o, 1);
    EXPECT_EQ(image.pixel(0, 0), image.pixel(99, 49));
}

// A cover over unchanged pixels takes its filtered pixels from the cache;
// one changed pixel, another size or another style filters anew, and what
// comes out always equals a fresh filter run, in place or into a copy.
TEST(CoverDrawing, FilteredCoversAreReusedOnlyForTheSamePixels)
{
    int runs = 0;
    const auto invert = [&](ConstImageView from, ImageView to) {
        ++runs;
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x) {
                const Rgba8 p = from.pixel(x, y);
                to.pixel(x, y) = {uint8_t(p.a - p.r), uint8_t(p.a - p.g), uint8_t(p.a - p.b), p.a};
            }
    };
    const auto expected = [](const Image& source) {
        Image inverted = source.clone();
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const Rgba8 p = source.pixel(x, y);
                inverted.pixel(x, y) = {uint8_t(255 - p.r), uint8_t(255 - p.g), uint8_t(255 - p.b), 255};
            }
        return inverted;
    };
    Image first(37, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x)
            first.pixel(x, y) = {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x ^ y), 255};
    Image changed = first.clone();
    changed.pixel(36, 20).r ^= 1;

    struct Case {
        const char* what;
        const Image* source;
        CoverRegion::Style style;
        bool inPlace;
        int runsAfter;
    };
    const Case cases[] = {
        {"first frame", &first, CoverRegion::Style::blur, false, 1},
        {"same pixels", &first, CoverRegion::Style::blur, false, 1},
        {"same pixels in place", &first, CoverRegion::Style::blur, true, 1},
        {"other style", &first, CoverRegion::Style::pixel, false, 2},
        {"one pixel changed", &changed, CoverRegion::Style::blur, true, 3},
        {"back to the first", &first, CoverRegion::Style::blur, false, 3},
    };
    for (const Case& c : cases) {
        Image out = c.source->clone();
        Image into(c.source->width(), c.source->height(), Image::Contents::Transparent);
        if (c.inPlace)
            CoverFilterCache::filter(c.style, out.view(), out.view(), invert);
        else
            CoverFilterCache::filter(c.style, c.source->view(), into.view(), invert);
        EXPECT_TRUE(coverPixelsEqual(c.inPlace ? out : into, expected(*c.source))) << c.what;
        EXPECT_EQ(runs, c.runsAfter) << c.what;
    }
    // A smaller window onto the same pixels is another cover.
    Image part(10, 10);
    CoverFilterCache::filter(CoverRegion::Style::blur, first.view(QRect(0, 0, 10, 10)), part.view(), invert);
    EXPECT_EQ(runs, 4);
    // A cover too large to keep is filtered every time, and still right.
    Image huge(2100, 2100, Image::Contents::Transparent);
    for (int k = 0; k < 2; ++k) {
        Image out(2100, 2100);
        CoverFilterCache::filter(CoverRegion::Style::blur, huge.view(), out.view(), invert);
        EXPECT_EQ(out.pixel(2099, 2099), Rgba8{});
    }
    EXPECT_EQ(runs, 6);
}
