#include "model/EditingProject.h"
#include "model/SecondsRange.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vido;
using vido::test::seconds;

namespace {

ZoomSegment zoom(double start, double end, ZoomSegment::Style style, bool enabled = true)
{
    ZoomSegment z;
    z.start = start;
    z.duration = end - start;
    z.enabled = enabled;
    z.style = style;
    return z;
}

QList<std::pair<double, double>> spans(const QList<CutRange>& cuts)
{
    QList<std::pair<double, double>> result;
    for (const CutRange& cut : cuts)
        result.append({cut.start, cut.end});
    return result;
}

} // namespace

TEST(ProjectTimelineEdits, AddedCutsMergeUnderTheOlderIdentifier)
{
    EditingProject project;
    const CutRange older{Uuid::create(), 1, 2.5};
    project.cuts = QList<CutRange>{older};

    const auto overlapping = project.addingCuts({{2, 3}}, seconds(0, 10));
    ASSERT_TRUE(overlapping);
    ASSERT_EQ(overlapping->cuts->size(), 1);
    EXPECT_EQ(overlapping->cuts->first(), (CutRange{older.id, 1, 3}));
    EXPECT_EQ(project.cuts->first(), older); // the original is unchanged

    const auto touching = overlapping->addingCuts({{3, 4}}, seconds(0, 10));
    ASSERT_TRUE(touching);
    EXPECT_EQ(spans(*touching->cuts), (QList<std::pair<double, double>>{{1, 4}}));
    EXPECT_EQ(touching->cuts->first().id, older.id);
}

TEST(ProjectTimelineEdits, AddedCutsAreClampedSortedAndMerged)
{
    EditingProject project;
    project.cuts = QList<CutRange>{{Uuid::create(), 7, 8}, {Uuid::create(), 6, 7.5}}; // stored out of order
    const auto result = project.addingCuts({{-3, 1}, {9, 20}, {12, 15}, {4, 4}, {5, 3}}, seconds(0, 10));
    ASSERT_TRUE(result);
    EXPECT_EQ(spans(*result->cuts), (QList<std::pair<double, double>>{{0, 1}, {6, 8}, {9, 10}}));

    const auto nothingAdded = EditingProject().addingCuts({{20, 30}}, seconds(0, 10));
    ASSERT_TRUE(nothingAdded);
    EXPECT_EQ(nothingAdded->cuts, QList<CutRange>{});
}

TEST(ProjectTimelineEdits, CutsThatLeaveNothingGiveNoResult)
{
    EXPECT_FALSE(EditingProject().addingCuts({{0, 4}, {3.999, 10}}, seconds(0, 10)));
    EXPECT_FALSE(EditingProject().addingCuts({{0, 9.995}}, seconds(0, 10))); // the rest is a sliver
    EXPECT_TRUE(EditingProject().addingCuts({{0, 9.99}}, seconds(0, 10)));
}

TEST(ProjectTimelineEdits, TrimmingKeepsTheOtherStyleOutOfTheEditedZoom)
{
    using Style = ZoomSegment::Style;
    EditingProject project;
    const ZoomSegment loupe = zoom(2, 5, Style::loupe);
    const ZoomSegment around = zoom(1, 8, Style::fullscreen);
    const ZoomSegment late = zoom(4.95, 6, Style::fullscreen);
    const ZoomSegment tight = zoom(1.95, 5.05, Style::fullscreen);
    const ZoomSegment disabled = zoom(1, 8, Style::fullscreen, false);
    ZoomSegment sameStyle = zoom(3, 4, Style::loupe);
    ZoomSegment unstyled = zoom(0, 2.5, Style::fullscreen);
    unstyled.style.reset(); // counts as full screen
    project.zooms = {late, around, loupe, tight, disabled, sameStyle, unstyled};

    project.trimOverlappingZooms(loupe.id);

    struct Expected {
        Uuid id;
        double start, duration;
    };
    const auto& zooms = project.zooms;
    ASSERT_EQ(zooms.size(), 7);
    const Expected expected[] = {
        {unstyled.id, 0, 2}, {around.id, 1, 1},      {disabled.id, 1, 7}, {loupe.id, 2, 3},
        {sameStyle.id, 3, 1}, {late.id, 5, 1}, {Uuid(), 5, 3},
    };
    for (qsizetype i = 0; i < zooms.size(); ++i) {
        if (!expected[i].id.isNull()) {
            EXPECT_EQ(zooms[i].id, expected[i].id) << i;
        }
        EXPECT_DOUBLE_EQ(zooms[i].start, expected[i].start) << i;
        EXPECT_DOUBLE_EQ(zooms[i].duration, expected[i].duration) << i;
    }
    // The later remainder of a split zoom is a new zoom with the same look.
    EXPECT_NE(zooms[6].id, around.id);
    EXPECT_EQ(zooms[6].magnification, around.magnification);
    EXPECT_EQ(zooms[6].style, around.style);
}

TEST(ProjectTimelineEdits, TrimmingIgnoresUnknownAndDisabledZooms)
{
    using Style = ZoomSegment::Style;
    EditingProject project;
    const ZoomSegment disabledLoupe = zoom(2, 5, Style::loupe, false);
    project.zooms = {zoom(1, 8, Style::fullscreen), disabledLoupe};
    const QList<ZoomSegment> before = project.zooms;
    project.trimOverlappingZooms(disabledLoupe.id);
    EXPECT_EQ(project.zooms, before);
    project.trimOverlappingZooms(Uuid::create());
    EXPECT_EQ(project.zooms, before);
}

TEST(ProjectTimelineEdits, EffectsRenderingIsNeededOnlyForPerFrameEffects)
{
    using Style = ZoomSegment::Style;
    EditingProject plain;
    plain.zooms = {zoom(1, 3, Style::fullscreen)};
    plain.covers = QList<CoverRegion>{CoverRegion{}};
    plain.framing = VideoFraming{.aspect = VideoFraming::Aspect::vertical};
    plain.transcript = QList<TranscriptWord>{};
    plain.keyboardStyle = KeyboardStyle{};
    plain.keyboardStyle->visible = false;
    plain.pointerStyle = PointerStyle::defaults();
    plain.camera = CameraPlacement{.visible = false, .layout = CameraLayout::cutout};
    EXPECT_FALSE(plain.needsEffectsRendering());

    const std::function<void(EditingProject&)> changes[] = {
        [](EditingProject& p) { p.transcript = QList<TranscriptWord>{TranscriptWord::recognized(QStringLiteral("a"), {0, 1})}; },
        [](EditingProject& p) { p.voiceovers = QList<VoiceoverClip>{VoiceoverClip{}}; },
        [](EditingProject& p) { p.annotations = QList<Annotation>{Annotation{}}; },
        [](EditingProject& p) { p.fillerCuts = QList<CutRange>{CutRange{}}; },
        [](EditingProject& p) { p.pointerStyle->clickSound = PointerStyle::ClickSound::tap; },
        [](EditingProject& p) { p.keyboardStyle->visible = true; },
        [](EditingProject& p) { p.sourceCrop = SourceCrop{}; },
        [](EditingProject& p) { p.camera = CameraPlacement{.layout = CameraLayout::cutout}; },
        [](EditingProject& p) { p.zooms.append(zoom(4, 5, Style::loupe, false)); },
        [](EditingProject& p) {
            p.zooms.append(zoom(4, 5, Style::fullscreen, false));
            p.zooms.last().source = QStringLiteral("keyboard");
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        EditingProject project = plain;
        changes[i](project);
        EXPECT_TRUE(project.needsEffectsRendering()) << i;
    }
}

TEST(ProjectTimelineEdits, NewZoomSettingsPreferTheStyleThenTheDefaults)
{
    EditingProject project;
    EXPECT_EQ(project.newZoomSettings(), ZoomDefaults());
    project.zoomDefaults = ZoomDefaults{ZoomSegment::Style::loupe, 1.2, ZoomSegment::Easing::quick};
    EXPECT_EQ(project.newZoomSettings(), *project.zoomDefaults);
    project.preferredZoomStyle = ZoomSegment::Style::fullscreen;
    EXPECT_EQ(project.newZoomSettings(), (ZoomDefaults{ZoomSegment::Style::fullscreen, 1.2, ZoomSegment::Easing::quick}));
    project.zoomDefaults.reset();
    project.preferredZoomStyle = ZoomSegment::Style::loupe;
    EXPECT_EQ(project.newZoomSettings(), (ZoomDefaults{ZoomSegment::Style::loupe, 1.65, ZoomSegment::Easing::mellow}));
}
