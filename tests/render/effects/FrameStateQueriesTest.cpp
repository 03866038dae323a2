#include "FrameTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

constexpr double frame = 1.0 / 30;

PointerStyle loopingStyle(double duration, bool camera)
{
    PointerStyle style = plainStyle();
    style.loop = PointerStyle::CursorLoop{duration, camera};
    return style;
}

FrameTime at(double output, double source) { return {output, source, frame}; }

} // namespace

TEST(FrameStateQueries, LoopWindowNeedsThreeSeconds)
{
    EditingProject project;
    project.pointer = restingPointer(0, 4, 0.2, 0.2);
    project.pointerStyle = loopingStyle(0.2, false);

    const FrameEffects shortVideo = effectsOf(project, timingOf({{0, 2.9}}));
    EXPECT_FALSE(shortVideo.loopProgress(2.85, frame));

    const CursorTiming timing = timingOf({{0, 3}});
    const FrameEffects effects = effectsOf(project, timing);
    const double last = timing.lastFrameTime(frame);
    EXPECT_FALSE(effects.loopProgress(last - 0.41, frame));
    EXPECT_DOUBLE_EQ(*effects.loopProgress(last - 0.4, frame), 0);
    EXPECT_DOUBLE_EQ(*effects.loopProgress(last, frame), 1);
    EXPECT_FALSE(effects.loopProgress(std::nullopt, frame));
}

TEST(FrameStateQueries, LoopBendsPointerButCameraOnlyWhenAsked)
{
    EditingProject project;
    project.pointer = restingPointer(0, 0.5, 0.2, 0.2) + restingPointer(0.6, 4, 0.8, 0.8);
    project.pointerStyle = loopingStyle(1, false);
    project.zooms = {manualZoomAt(1, 3, 0.8, 0.8)};
    const CursorTiming timing = timingOf({{0, 4}});
    const double last = timing.lastFrameTime(frame);

    const FrameEffects effects = effectsOf(project, timing);
    const auto first = effects.pointerSample(at(0, 0.3)); // the trajectory is elsewhere by then
    EXPECT_DOUBLE_EQ(first->x, 0.2);
    const auto end = effects.pointerSample(at(last, last));
    EXPECT_DOUBLE_EQ(end->x, 0.2);
    EXPECT_EQ(effects.pose(at(last, last)), effects.zoomCamera.pose(last));

    project.pointerStyle = loopingStyle(1, true);
    const FrameEffects camera = effectsOf(project, timing);
    const ZoomCamera::Pose pose = camera.pose(at(last, last));
    EXPECT_NEAR(pose.x, camera.loopStartPose.x, 1e-9);
    EXPECT_NEAR(pose.zoom, camera.loopStartPose.zoom, 1e-9);
}

TEST(FrameStateQueries, ActiveClickIsTheLatestWithinTheEffectDuration)
{
    EditingProject project;
    project.clicks = {RecordedClick{1.0, 0.5, 0.5, {}}, RecordedClick{1.2, 0.6, 0.6, {}}};
    const FrameEffects effects = effectsOf(project, timingOf({{0, 10}}));
    PointerStyle circle = plainStyle();
    PointerStyle spotlight = plainStyle();
    spotlight.clickStyle = PointerStyle::ClickStyle::spotlight;

    struct Case {
        std::optional<double> output;
        const PointerStyle& style;
        std::optional<double> clickAt, age;
    };
    const Case cases[] = {
        {1.25, circle, 1.2, 0.05},    {1.54, circle, std::nullopt, std::nullopt},
        {1.75, spotlight, 1.2, 0.55}, {1.8, spotlight, std::nullopt, std::nullopt},
        {0.9, circle, std::nullopt, std::nullopt},
        {std::nullopt, circle, 1.2, 0.1}, // from source time 1.3 through the trajectory
    };
    for (const Case& c : cases) {
        const auto click = effects.activeClick(c.output, c.style, 1.3);
        ASSERT_EQ(click.has_value(), c.clickAt.has_value()) << c.output.value_or(-1);
        if (click) {
            EXPECT_DOUBLE_EQ(click->click.seconds, *c.clickAt);
            EXPECT_NEAR(click->age, *c.age, 1e-9);
        }
    }
}

TEST(FrameStateQueries, PointerIdleAfterTwoSecondsAtRest)
{
    EditingProject project;
    project.pointer = restingPointer(0, 2.4, 0.1, 0.1) + restingPointer(2.5, 6, 0.5, 0.5);
    const FrameEffects effects = effectsOf(project);
    const auto resting = sampleAt(4.6, 0.5, 0.5);
    EXPECT_TRUE(effects.isPointerIdle(resting, 4.6));
    EXPECT_FALSE(effects.isPointerIdle(resting, 4.4));
    EXPECT_FALSE(effects.isPointerIdle(resting, 2));
    EXPECT_FALSE(effects.isPointerIdle(sampleAt(4.6, 0.503, 0.5), 4.6));
}

TEST(FrameStateQueries, LoupeOfTheLatestStartedSegmentFadesAtItsEnds)
{
    EditingProject project;
    project.zooms = {loupeAt(0, 10), loupeAt(2, 2, 0.2, 0.2), loupeAt(20, 0.4)};
    const FrameEffects effects = effectsOf(project);
    const QRectF rect(0, 0, 1920, 1080);
    const auto lensAt = [&](double t) { return effects.lens({std::nullopt, t, frame}, rect); };

    EXPECT_DOUBLE_EQ(lensAt(1)->opacity, 1);
    EXPECT_NEAR(lensAt(3)->geometry.bounds.center().x(), 0.2 * 1920, 200);
    EXPECT_FALSE(lensAt(5));
    EXPECT_FALSE(lensAt(2)); // just begun: opacity 0
    EXPECT_NEAR(lensAt(2.125)->opacity, 0.5, 1e-9);
    const double peak = lensAt(20.2)->opacity;
    EXPECT_NEAR(peak, 0.8 * 0.8 * (3 - 1.6), 1e-9);
}

TEST(FrameStateQueries, FollowingLoupeFallsBackToItsOwnCentre)
{
    EditingProject project;
    ZoomSegment loupe = loupeAt(0, 10, 0.3, 0.5);
    loupe.loupe->followsCursor = true;
    project.zooms = {loupe};
    project.pointer = restingPointer(5, 10, 0.7, 0.5);
    const FrameEffects effects = effectsOf(project);
    const QRectF rect(0, 0, 1000, 1000);
    EXPECT_NEAR(effects.lens({std::nullopt, 2, frame}, rect)->geometry.bounds.center().x(), 300, 1);
    EXPECT_NEAR(effects.lens({std::nullopt, 6, frame}, rect)->geometry.bounds.center().x(), 700, 1);
}

TEST(FrameStateQueries, PointerLocationGoesThroughCropAndZoom)
{
    EditingProject project;
    project.pointer = restingPointer(0, 5, 0.75, 0.25);
    project.sourceCrop = SourceCrop{0.5, 0, 0.5, 0.5};
    const FrameEffects effects = effectsOf(project);
    const auto point = effects.pointerLocation({std::nullopt, 1, frame}, QRectF(0, 0, 100, 100));
    EXPECT_NEAR(point->x(), 50, 1e-9);
    EXPECT_NEAR(point->y(), 50, 1e-9);
    project.pointer = restingPointer(0, 5, 0.25, 0.25);
    EXPECT_FALSE(effectsOf(project).pointerLocation({std::nullopt, 1, frame}, QRectF(0, 0, 100, 100)));
}
