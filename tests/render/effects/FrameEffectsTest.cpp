#include "FrameTestSupport.h"

#include "model/AutoZoom.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

RecordedClick clickAt(double seconds, double x, double y)
{
    RecordedClick click;
    click.seconds = seconds;
    click.x = x;
    click.y = y;
    return click;
}

CoverRegion coverOf(std::optional<CoverRegion::Style> style, double x)
{
    CoverRegion cover;
    cover.end = 10;
    cover.x = x;
    cover.width = 0.1;
    cover.height = 0.1;
    cover.style = style;
    return cover;
}

} // namespace

TEST(FrameEffectsModel, ZoomTimeBaseFollowsLoupesKeyboardZoomsAndCrop)
{
    // Source 0–4 kept, 4–6 cut, 6–10 kept.
    const CursorTiming timing = timingOf({{0, 4}, {6, 10}});
    EditingProject project;
    project.zooms = {manualZoomAt(7, 1)};
    EXPECT_FALSE(effectsOf(project, timing).zoomInOutputTime);
    EXPECT_FALSE(effectsOf(project).zoomInOutputTime);

    ZoomSegment loupe = loupeAt(1, 1);
    loupe.enabled = false; // a disabled loupe still switches the time base
    project.zooms.append(loupe);
    const FrameEffects withLoupe = effectsOf(project, timing);
    EXPECT_TRUE(withLoupe.zoomInOutputTime);
    EXPECT_TRUE(withLoupe.loupeSegments.isEmpty());
    EXPECT_TRUE(withLoupe.hasZooms);

    EditingProject keyboard;
    ZoomSegment typing = manualZoomAt(1, 1);
    typing.source = QStringLiteral("keyboard");
    typing.enabled = false;
    keyboard.zooms = {typing};
    const FrameEffects typed = effectsOf(keyboard, timing);
    EXPECT_TRUE(typed.zoomInOutputTime);
    EXPECT_FALSE(typed.hasZooms);

    EditingProject cropped;
    cropped.sourceCrop = SourceCrop{0.1, 0.1, 0.5, 0.5};
    EXPECT_TRUE(effectsOf(cropped, timing).zoomInOutputTime);
}

TEST(FrameEffectsModel, OutputTimeZoomsAcrossCuts)
{
    const CursorTiming timing = timingOf({{0, 4}, {6, 10}});
    EditingProject project;
    // Inside the cut: dropped. Starting in the cut: begins where 6 s lands (4).
    project.zooms = {loupeAt(4.2, 1), loupeAt(5, 2), loupeAt(1, 1)};
    const FrameEffects effects = effectsOf(project, timing);
    ASSERT_EQ(effects.loupeSegments.size(), 2);
    EXPECT_DOUBLE_EQ(effects.loupeSegments[0].start, 1);
    EXPECT_NEAR(effects.loupeSegments[1].start, 4, 1e-6);
    EXPECT_NEAR(effects.loupeSegments[1].duration, 1, 1e-6);
}

TEST(FrameEffectsModel, CropRefitsOnlyAutomaticClickZooms)
{
    EditingProject project;
    project.sourceCrop = SourceCrop{0.5, 0, 0.5, 1};
    project.clicks = {clickAt(1.0, 0.2, 0.5), clickAt(1.5, 0.8, 0.4), clickAt(5.0, 0.1, 0.1)};
    ZoomSegment both = manualZoomAt(0.8, 3, 0.5, 0.45);
    both.source = QStringLiteral("click");
    ZoomSegment outside = manualZoomAt(4.8, 2, 0.1, 0.1);
    outside.source = QStringLiteral("click");
    ZoomSegment manual = manualZoomAt(4.8, 2, 0.1, 0.1);
    ZoomSegment shortClick = manualZoomAt(0.8, 1.0, 0.5, 0.45);
    shortClick.source = QStringLiteral("click");
    project.zooms = {both, outside, manual, shortClick};

    const QList<ZoomSegment> zooms = FrameEffects::zoomList(project);
    ASSERT_EQ(zooms.size(), 3);
    EXPECT_DOUBLE_EQ(zooms[0].start, 1.5 - 0.18);
    EXPECT_DOUBLE_EQ(zooms[0].start + zooms[0].duration, 1.32 + 1.2);
    EXPECT_DOUBLE_EQ(zooms[0].x, 0.8);
    EXPECT_DOUBLE_EQ(zooms[0].y, 0.4);
    EXPECT_EQ(zooms[1], manual);
    // At least 1.2 s, but never beyond the old end.
    EXPECT_DOUBLE_EQ(zooms[2].start, 1.32);
    EXPECT_DOUBLE_EQ(zooms[2].start + zooms[2].duration, 1.8);

    // A zoom without source counts as automatic when it matches one made from the clicks.
    EditingProject legacy = project;
    legacy.zooms = AutoZoom::clickSegments(project.clicks);
    for (ZoomSegment& zoom : legacy.zooms)
        zoom.source.reset();
    for (const ZoomSegment& zoom : FrameEffects::zoomList(legacy))
        EXPECT_GE(zoom.x, 0.5);
}

TEST(FrameEffectsModel, SolidCoversComeLastInProjectOrder)
{
    EditingProject project;
    project.covers = QList<CoverRegion>{coverOf(CoverRegion::Style::solid, 0.0), coverOf(CoverRegion::Style::blur, 0.1),
                                        coverOf(std::nullopt, 0.2), coverOf(CoverRegion::Style::pixel, 0.3),
                                        coverOf(CoverRegion::Style::blur, 0.4)};
    QList<double> order;
    for (const MovingCover& cover : effectsOf(project).covers)
        order.append(cover.region().x);
    EXPECT_EQ(order, (QList<double>{0.1, 0.3, 0.4, 0.0, 0.2}));
}

TEST(FrameEffectsModel, LoopStartPointerAndOutputClicks)
{
    const CursorTiming timing = timingOf({{0, 10}});
    EditingProject project;
    project.pointer = QList<PointerSample>{sampleAt(0.1, 0.3, 0.3), sampleAt(0.2, 0.3, 0.3)};
    EXPECT_EQ(effectsOf(project, timing).loopStartPointer->seconds, 0.1);
    project.pointer = QList<PointerSample>{sampleAt(0.3, 0.3, 0.3), sampleAt(0.4, 0.3, 0.3)};
    EXPECT_FALSE(effectsOf(project, timing).loopStartPointer);
    EXPECT_FALSE(effectsOf(project).loopStartPointer);

    project.sourceCrop = SourceCrop{0, 0, 0.5, 0.5};
    project.clicks = {clickAt(1, 0.8, 0.8), clickAt(2, 0.2, 0.2)};
    const FrameEffects effects = effectsOf(project, timing);
    ASSERT_EQ(effects.clicks.size(), 1);
    EXPECT_EQ(effects.clicks[0].click.seconds, 2);
    EXPECT_TRUE(effectsOf(project).clicks.isEmpty());
}

TEST(FrameEffectsModel, NeedsRenderingOnlyWithAnEffect)
{
    EditingProject project;
    project.zooms = {manualZoomAt(1, 0)}; // no duration: no zoom
    EXPECT_FALSE(effectsOf(project).needsRendering());
    project.pointerStyle = plainStyle();
    EXPECT_TRUE(effectsOf(project).needsRendering());
}

TEST(FrameEffectsModel, UndecodableCursorImagesAreLeftOut)
{
    QMap<QString, CursorSprite> cursors;
    CursorSprite broken;
    broken.width = broken.height = 16;
    broken.png = QByteArray("not a png");
    cursors.insert(QStringLiteral("a"), broken);
    CursorSprite empty;
    cursors.insert(QStringLiteral("b"), empty);
    EXPECT_TRUE(FrameEffects::sprites(cursors).isEmpty());
}
