#include "FrameTestSupport.h"
#include "render/raster/Compositing.h"
#include "render/raster/RasterTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

// Pixels that differ between two renders, within `area`.
QRect changed(const Image& a, const Image& b, QRect area = QRect(0, 0, 100000, 100000))
{
    QRect box;
    area &= a.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect pointerBox(const EditingProject& project, FrameTime time, int w = 640, int h = 360,
                 const std::optional<CursorTiming>& timing = {})
{
    const Image frame = greyFrame(w, h);
    const Image drawn = effectsOf(project, timing).renderImage(frame.view(), time, 1);
    return changed(drawn, frame);
}

EditingProject pointerProject(PointerStyle style = plainStyle())
{
    EditingProject project;
    project.pointer = restingPointer(0, 10, 0.5, 0.5);
    project.pointerStyle = style;
    return project;
}

} // namespace

TEST(PointerDrawing, SizeIsClampedAndFollowsTheFrameHeight)
{
    const FrameTime time{std::nullopt, 1, frameDuration};
    PointerStyle style = plainStyle();
    const auto boxOf = [&](double size, int h) {
        style.size = size;
        return pointerBox(pointerProject(style), time, h * 16 / 9, h);
    };
    EXPECT_EQ(boxOf(0.3, 360), boxOf(0.5, 360));
    EXPECT_EQ(boxOf(4, 360), boxOf(3, 360));
    EXPECT_NEAR(boxOf(1, 720).height(), 2 * boxOf(1, 360).height(), 2);
    // The arrow's tip sits on the pointer's position.
    EXPECT_NEAR(boxOf(1, 360).left(), 320, 1.5);
    EXPECT_NEAR(boxOf(1, 360).top(), 180, 1.5);
}

TEST(PointerDrawing, RecordedCursorOnlyForTheClassicKind)
{
    EditingProject project = pointerProject();
    for (PointerSample& sample : *project.pointer)
        sample.cursorID = QStringLiteral("c");
    InputRecording input;
    CursorSprite cursor;
    cursor.png = redPng(8, 8);
    cursor.width = cursor.height = 30;
    cursor.hotX = cursor.hotY = 15;
    input.cursors.insert(QStringLiteral("c"), cursor);
    project.input = input;

    const Image frame = greyFrame(1920, 1080);
    const FrameTime time{std::nullopt, 1, frameDuration};
    const Image classic = effectsOf(project).renderImage(frame.view(), time, 1);
    // 30 points at size 1 on a 1080-pixel frame, centred on its hot spot.
    EXPECT_EQ(changed(classic, frame), QRect(945, 525, 30, 30));
    EXPECT_EQ(classic.pixel(960, 540), (Rgba8{255, 0, 0, 255}));

    project.pointerStyle->kind = PointerStyle::Kind::pixel;
    const Image pixel = effectsOf(project).renderImage(frame.view(), time, 1);
    EXPECT_NE(changed(pixel, frame), QRect(945, 525, 30, 30));
    EXPECT_NE(pixel.pixel(960, 540), (Rgba8{255, 0, 0, 255}));
}

TEST(PointerDrawing, IdlePointerHidesUnlessItMovesOrAClickAnimates)
{
    PointerStyle style = plainStyle();
    style.hideIdle = true;
    EditingProject project = pointerProject(style);
    project.pointer = restingPointer(0, 5, 0.5, 0.5) + restingPointer(5.1, 8, 0.503, 0.5);
    project.clicks = {RecordedClick{7.5, 0.503, 0.5, {}}};
    struct Case {
        double source;
        bool shown;
    };
    const Case cases[] = {{1.9, true}, {4.9, false}, {5.5, true}, {7.4, false}, {7.6, true}, {7.95, false}};
    for (const Case& c : cases)
        EXPECT_EQ(!pointerBox(project, {std::nullopt, c.source, frameDuration}).isEmpty(), c.shown) << c.source;
}

TEST(PointerDrawing, BlurSampleCount)
{
    const std::pair<double, int> cases[] = {{0, 1},  {1.99, 1}, {2, 2},  {4.1, 3},
                                            {20, 10}, {31, 16},  {500, 16}, {std::nan(""), 1}};
    for (const auto& [length, count] : cases)
        EXPECT_EQ(cursorBlurSampleCount(length), count) << length;
}

TEST(PointerDrawing, MotionBlurOnlyInsideTheVideoAndAwayFromCuts)
{
    PointerStyle style = plainStyle();
    style.motionBlur = 100;
    style.pulse = false;
    EditingProject project = pointerProject(style);
    QList<PointerSample> moving;
    for (int i = 0; i <= 100; ++i)
        moving.append(sampleAt(i * 0.1, 0.1 + 0.08 * (i % 10), 0.5)); // 0.8 per second
    project.pointer = moving;
    const CursorTiming timing = timingOf({{0, 4}, {5, 10}});
    const double last = timing.lastFrameTime(frameDuration);

    const auto render = [&](const EditingProject& p, double output) {
        const Image frame = greyFrame(640, 360);
        return effectsOf(p, timing).renderImage(frame.view(), {output, timing.sourceTime(output), frameDuration}, 1);
    };
    EditingProject sharp = project;
    sharp.pointerStyle->motionBlur.reset();
    for (double t : {0.0, last, 4.0 - 0.001}) // first frame, last frame, cut in the shutter
        EXPECT_EQ(changed(render(project, t), render(sharp, t)), QRect()) << t;
    EXPECT_NE(changed(render(project, 2), render(sharp, 2)), QRect());
}

TEST(PointerDrawing, UnderTheLoupeOnlyTheMagnifiedPointer)
{
    PointerStyle style = plainStyle();
    EditingProject project = pointerProject(style);
    project.zooms = {loupeAt(0, 10, 0.5, 0.5)};
    EditingProject elsewhere = project;
    elsewhere.pointer = restingPointer(0, 10, 0.1, 0.1);
    EditingProject none = project;
    none.pointer.reset();

    const Image frame = greyFrame(640, 360);
    const FrameTime time{std::nullopt, 5, frameDuration};
    const Image under = effectsOf(project).renderImage(frame.view(), time, 1);
    const Image aside = effectsOf(elsewhere).renderImage(frame.view(), time, 1);
    const Image bare = effectsOf(none).renderImage(frame.view(), time, 1);
    const QRect lens(320 - 40, 180 - 40, 80, 80);
    const QRect magnified = changed(under, bare, lens);
    const QRect plain = changed(aside, bare);
    EXPECT_NEAR(magnified.height(), 2 * plain.height(), 3);
    EXPECT_EQ(changed(under, bare, QRect(0, 0, 640, 130)), QRect()); // nothing drawn on the main frame
}
