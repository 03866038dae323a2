#include "render/motion/PointerTrajectory.h"
#include "render/motion/ZoomCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace vido;

namespace {

using Pose = ZoomCamera::Pose;
constexpr double infinite = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

ZoomSegment zoom(double start, double duration, double x = 0.3, double y = 0.4, double magnification = 2)
{
    ZoomSegment segment;
    segment.start = start;
    segment.duration = duration;
    segment.x = x;
    segment.y = y;
    segment.magnification = magnification;
    segment.enabled = true;
    return segment;
}

ZoomCamera camera(const QList<ZoomSegment>& zooms, const PointerTrajectory& pointer = {},
                  const QList<TypingFocus>& carets = {}, const std::optional<SourceCrop>& crop = {})
{
    return ZoomCamera(zooms, pointer, carets, {}, crop);
}

PointerTrajectory pointerAt(double x, double y, double from, double to)
{
    QList<PointerSample> samples;
    for (double t = from; t <= to; t += 0.05)
        samples.append({t, x, y, true, {}, {}});
    return PointerTrajectory(samples, {}, 0);
}

} // namespace

TEST(ZoomCamera, WorkedExampleOfOneMellowZoom)
{
    const ZoomCamera cam = camera({zoom(2.0, 1.0)});
    EXPECT_EQ(cam.pose(2.0), Pose::identity());
    EXPECT_EQ(cam.pose(1.99), Pose::identity());
    EXPECT_NEAR(cam.pose(2.0 + 1.0 / 60).zoom, 1.04, 0.005);
    EXPECT_NEAR(cam.pose(2.1).zoom, 1.56, 0.01);
    EXPECT_NEAR(cam.pose(2.33).zoom, 1.99, 0.01);
    EXPECT_NEAR(cam.pose(2.99).zoom, 2.0, 1e-4);
    EXPECT_NEAR(cam.pose(2.99).x, 0.3, 1e-4);
    EXPECT_LT(cam.pose(3.3).zoom, 1.9);
    EXPECT_GT(cam.pose(2.0 + 98.5 / 60).zoom, 1.0);
    EXPECT_EQ(cam.pose(2.0 + 99.0 / 60), Pose::identity());
    EXPECT_EQ(cam.pose(10), Pose::identity());
    EXPECT_EQ(cam.pose(notANumber), Pose::identity());
    EXPECT_EQ(cam.pose(infinite), Pose::identity());
}

TEST(ZoomCamera, InvalidSegmentsAreIgnored)
{
    ZoomSegment disabled = zoom(1, 1);
    disabled.enabled = false;
    const QList<ZoomSegment> invalid{
        disabled,
        zoom(-0.5, 1),
        zoom(notANumber, 1),
        zoom(infinite, 1),
        zoom(1, 0),
        zoom(1, -1),
        zoom(1, notANumber),
        zoom(1, 86400.5),
        zoom(1, 1, notANumber, 0.5),
        zoom(1, 1, 0.5, infinite),
        zoom(1, 1, 0.5, 0.5, notANumber),
        zoom(1e308, 1e308),
    };
    for (const ZoomSegment& segment : invalid) {
        const ZoomCamera cam = camera({segment});
        EXPECT_TRUE(cam.isEmpty()) << segment.start << ' ' << segment.duration;
    }
    EXPECT_FALSE(camera({zoom(-0.0, 86400)}).isEmpty());
    EXPECT_TRUE(camera({}).isEmpty());
}

TEST(ZoomCamera, ShortGapsShareAShotAndLongerOnesReturnToTheWholeImage)
{
    // 3.3 − (0.8 + 1.0) counts as the full 1.5 s gap.
    for (const auto& [secondStart, oneShot] : {std::pair{3.2, true}, std::pair{3.3, false}}) {
        const ZoomCamera cam = camera({zoom(secondStart, 1, 0.7, 0.7), zoom(0.8, 1, 0.3, 0.3)});
        const Pose gap = cam.pose(3.0);
        if (oneShot) {
            EXPECT_GT(gap.zoom, 1.9) << "heads for the next zoom";
            EXPECT_GT(gap.x, 0.5);
        } else {
            EXPECT_EQ(gap, Pose::identity());
        }
        EXPECT_NEAR(cam.pose(secondStart + 0.9).x, 0.7, 1e-3);
    }
}

TEST(ZoomCamera, TargetsAreLimited)
{
    EXPECT_NEAR(camera({zoom(0, 5, 0.5, 0.5, 0.5)}).pose(4).zoom, 1, 1e-12);
    EXPECT_NEAR(camera({zoom(0, 5, 0.5, 0.5, 10)}).pose(4).zoom, 4, 1e-6);
    // A corner target keeps the window inside the image.
    const Pose corner = camera({zoom(0, 5, 0, 1, 2)}).pose(4);
    EXPECT_NEAR(corner.x, 0.25, 1e-6);
    EXPECT_NEAR(corner.y, 0.75, 1e-6);

    ZoomSegment loupe = zoom(1, 2, 0.1, 0.1, 3);
    loupe.style = ZoomSegment::Style::loupe;
    const ZoomCamera still = camera({loupe}, pointerAt(0.9, 0.9, 0, 4));
    EXPECT_FALSE(still.isEmpty());
    for (double t = 0.9; t < 4; t += 0.01)
        ASSERT_EQ(still.pose(t), Pose::identity()) << t;
}

TEST(ZoomCamera, FollowsThePointerBeyondTheDeadZone)
{
    // At zoom 2 the dead zone is 1/12 on each axis.
    const struct {
        double pointerX;
        double expectedX;
    } cases[] = {{0.55, 0.5}, {0.58, 0.5}, {0.75, 0.75 - 1.0 / 12}, {0.2, 0.2 + 1.0 / 12}};
    for (const auto& c : cases) {
        const ZoomCamera cam = camera({zoom(0, 6, 0.5, 0.5, 2)}, pointerAt(c.pointerX, 0.5, 0, 6));
        EXPECT_NEAR(cam.pose(5.5).x, c.expectedX, 1e-4) << c.pointerX;
        EXPECT_NEAR(cam.pose(5.5).y, 0.5, 1e-9);
    }

    // Mapped into the crop; a pointer outside it is not followed.
    const SourceCrop crop{0, 0, 0.5, 0.5};
    const ZoomCamera inside = camera({zoom(0, 6, 0.25, 0.25, 2)}, pointerAt(0.35, 0.25, 0, 6), {}, crop);
    EXPECT_NEAR(inside.pose(5.5).x, 0.7 - 1.0 / 12, 1e-4);
    const ZoomCamera outside = camera({zoom(0, 6, 0.25, 0.25, 2)}, pointerAt(0.9, 0.25, 0, 6), {}, crop);
    EXPECT_NEAR(outside.pose(5.5).x, 0.5, 1e-4);

    // With a timing, the pointer is looked up in source time.
    const PointerTrajectory late = pointerAt(0.9, 0.5, 10, 16);
    const ZoomCamera shifted(QList<ZoomSegment>{zoom(0, 6, 0.5, 0.5, 2)}, late, {},
                             [](double t) { return t + 10; }, std::nullopt);
    EXPECT_NEAR(shifted.pose(5.5).x, 0.75, 1e-4);
}

TEST(ZoomCamera, TypingZoomsFollowOnlyRecentCaretSamples)
{
    ZoomSegment typing = zoom(0, 6, 0.5, 0.5, 2);
    typing.source = QStringLiteral("keyboard");
    // The pointer is ignored by a typing zoom.
    const QList<TypingFocus> carets{{5.2, 0.8, 0.5, 0.3, {}, {}}, {1, 0.2, 0.5, 0.3, {}, {}}};
    const ZoomCamera fresh = camera({typing}, pointerAt(0.1, 0.5, 0, 6), carets);
    EXPECT_NEAR(fresh.pose(5.7).x, 0.8 - 1.0 / 12, 1e-3);
    // The caret sample at 1 s went stale by 1.55 s: the camera holds its last target.
    EXPECT_NEAR(fresh.pose(5.0).x, 0.2 + 1.0 / 12, 1e-3);
    EXPECT_NEAR(camera({typing}, {}, {}).pose(5.5).x, 0.5, 1e-9);
}

TEST(ZoomCamera, PoseTransformFillsTheFrameWithTheWindow)
{
    const QRectF frame(0, 0, 1920, 1080);
    const Pose pose{0.25, 0.25, 2};
    // The window centred on (480, 810) in upward image space.
    EXPECT_EQ(pose.transform(frame).mapRect(QRectF(0, 540, 960, 540)), frame);
    const QRectF offset(100, 50, 200, 100);
    EXPECT_EQ(Pose{}.transform(offset).mapRect(offset), offset);
    EXPECT_EQ((Pose{0.1, 0.95, 2}).clamped(), (Pose{0.25, 0.75, 2}));
    EXPECT_EQ((Pose{0.6, 0.4, 2}).clamped(), (Pose{0.6, 0.4, 2}));
}

TEST(ZoomCamera, RandomZoomsStayInsideTheImageWithoutOvershoot)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    QList<PointerSample> track;
    for (double t = 0; t < 120; t += 1.0 / 30)
        track.append({t, unit(random), unit(random), unit(random) > 0.1, {}, {}});
    const PointerTrajectory pointer(track, {}, 70);
    for (int round = 0; round < 10; ++round) {
        QList<ZoomSegment> zooms;
        for (int i = 0; i < 12; ++i) {
            ZoomSegment segment = zoom(unit(random) * 100, 0.2 + unit(random) * 5, unit(random) * 1.4 - 0.2,
                                       unit(random), unit(random) * 6);
            segment.easing = ZoomSegment::Easing(int(unit(random) * 4));
            if (unit(random) < 0.2)
                segment.style = ZoomSegment::Style::loupe;
            zooms.append(segment);
        }
        const ZoomCamera cam = camera(zooms, pointer);
        for (double t = 0; t < 110; t += 0.01) {
            const Pose pose = cam.pose(t);
            ASSERT_GE(pose.zoom, 1);
            ASSERT_LE(pose.zoom, 4 + 1e-12);
            ASSERT_GE(pose.x, 0.5 / pose.zoom - 1e-12);
            ASSERT_LE(pose.x, 1 - 0.5 / pose.zoom + 1e-12);
            ASSERT_GE(pose.y, 0.5 / pose.zoom - 1e-12);
            ASSERT_LE(pose.y, 1 - 0.5 / pose.zoom + 1e-12);
        }
        // A lone zoom rises to its magnification without passing it.
        const ZoomSegment& lone = zooms.front();
        const double target = std::clamp(lone.magnification, 1.0, 4.0);
        const ZoomCamera single = camera({lone}, pointer);
        double highest = 1;
        for (double t = lone.start; t < lone.start + lone.duration + 2; t += 1.0 / 240)
            highest = std::max(highest, single.pose(t).zoom);
        if (lone.resolvedStyle() == ZoomSegment::Style::fullscreen) {
            EXPECT_LE(highest, target + 1e-12);
        }
    }
}
