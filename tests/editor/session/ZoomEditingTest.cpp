#include "editor/session/ZoomFixture.h"
#include "audio/session/PreviewAudioPart.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "model/ProjectFile.h"
#include "privacy/session/CoverFacet.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace vido::test {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ZoomEditing, EveryEditIsOneUndoStepAndEveryNoOpNone)
{
    const ZoomSegment click = zoomAt(3, 5);
    const ZoomSegment inner = zoomAt(4, 2, QStringLiteral("manual"), ZoomSegment::Style::loupe);
    const ZoomSegment lone = zoomAt(30, 2);
    EditingProject twoZooms = withZooms({click, lone});
    EditingProject overlapping = withZooms({click, inner});
    EditingProject disabled = twoZooms;
    disabled.zoomEnabled = false;
    EditingProject clicked;
    clicked.clicks = {{5, 0.3, 0.3, std::nullopt}};
    CoverRegion cover;
    cover.end = 60;
    cover.width = cover.height = 0.2;
    EditingProject covered = twoZooms;
    covered.covers = QList<CoverRegion>{cover};

    struct Case {
        const char* name;
        EditingProject project;
        std::function<void(ZoomRig&)> edit;
        bool changes;
        int refreshes;
    };
    const Uuid unknown = Uuid::create();
    const QList<Case> cases{
        {"add a zoom at the playhead", twoZooms, [](ZoomRig& r) { r.zooms.addZoomAtPlayhead(); }, true, 1},
        {"move the selected zoom",
         twoZooms,
         [&](ZoomRig& r) {
             r.zooms.setSelectedZoomID(lone.id);
             r.zooms.moveSelectedZoomToPlayhead();
         },
         true, 1},
        {"move with an unknown selection",
         twoZooms,
         [&](ZoomRig& r) {
             r.zooms.setSelectedZoomID(unknown);
             r.zooms.moveSelectedZoomToPlayhead();
         },
         false, 0},
        {"delete the selected zoom",
         twoZooms,
         [&](ZoomRig& r) {
             r.zooms.setSelectedZoomID(lone.id);
             r.zooms.deleteSelectedZoom();
         },
         true, 1},
        {"delete an unknown zoom",
         twoZooms,
         [&](ZoomRig& r) {
             r.zooms.setSelectedZoomID(unknown);
             r.zooms.deleteSelectedZoom();
         },
         false, 1},
        {"restyle a zoom", twoZooms,
         [&](ZoomRig& r) { r.zooms.setZoomStyle(ZoomSegment::Style::loupe, lone.id); }, true, 1},
        {"restyle an unknown zoom", twoZooms,
         [&](ZoomRig& r) { r.zooms.setZoomStyle(ZoomSegment::Style::loupe, unknown); }, false, 0},
        {"trim around an overlapping zoom", overlapping,
         [&](ZoomRig& r) { r.zooms.trimOverlappingZooms(inner.id); }, true, 1},
        {"trim without overlap", twoZooms, [&](ZoomRig& r) { r.zooms.trimOverlappingZooms(lone.id); }, false, 1},
        {"place a new zoom",
         disabled,
         [](ZoomRig& r) {
             r.session.setPlacement(Placement::zoom(std::nullopt));
             r.session.commitPlacement({0.2, 0.2, 0.1, 0.1});
         },
         true, 0},
        {"draw a cover",
         twoZooms,
         [](ZoomRig& r) {
             r.session.setPlacement(Placement::cover());
             r.session.commitPlacement({0.2, 0.2, 0.1, 0.1});
         },
         true, 0},
        {"draw a cover too small",
         twoZooms,
         [](ZoomRig& r) {
             r.session.setPlacement(Placement::cover());
             r.session.commitPlacement({0.2, 0.2, 0.002, 0.1});
         },
         false, 0},
        {"place a cover keyframe",
         covered,
         [&](ZoomRig& r) {
             r.session.setPlacement(Placement::coverKeyframe(cover.id, 12));
             r.session.commitPlacement({0.2, 0.2, 0.1, 0.1});
         },
         true, 1},
        {"place a keyframe too small",
         covered,
         [&](ZoomRig& r) {
             r.session.setPlacement(Placement::coverKeyframe(cover.id, 12));
             r.session.commitPlacement({0.2, 0.2, 0.1, 0.001});
         },
         false, 0},
        {"place a keyframe of an unknown cover",
         covered,
         [&](ZoomRig& r) {
             r.session.setPlacement(Placement::coverKeyframe(unknown, 12));
             r.session.commitPlacement({0.2, 0.2, 0.1, 0.1});
         },
         false, 0},
        {"commit a crop placement",
         twoZooms,
         [](ZoomRig& r) {
             r.session.setPlacement(Placement::crop());
             r.session.commitPlacement({0.2, 0.2, 0.5, 0.5});
         },
         false, 0},
        {"commit without a placement", twoZooms,
         [](ZoomRig& r) { r.session.commitPlacement({0.2, 0.2, 0.5, 0.5}); }, false, 0},
        {"regenerate click zooms", clicked, [](ZoomRig& r) { r.zooms.regenerateAutomaticZooms(); }, true, 1},
        {"regenerate typing zooms without any", twoZooms,
         [](ZoomRig& r) { r.zooms.regenerateKeyboardZooms(); }, false, 1},
    };
    for (const Case& c : cases) {
        ZoomRig rig(c.project);
        EditorSession& session = rig.session;
        c.edit(rig);
        EXPECT_EQ(session.undoStack().size(), c.changes ? 1 : 0) << c.name;
        EXPECT_EQ(session.dirty(), c.changes) << c.name;
        EXPECT_EQ(rig.player().refreshes.size(), c.refreshes) << c.name;
        if (c.changes) {
            session.setPlacement(std::nullopt); // the fake player leaves it set
            session.undo();
            EditingProject expected = c.project;
            expected.inspectorTool = session.project().inspectorTool;
            EXPECT_EQ(session.project(), expected) << c.name;
        }
    }
}

TEST(ZoomEditing, SelectingSeeksIntoTheZoomAndSteppingStopsAtTheEnds)
{
    const ZoomSegment late = zoomAt(9, 2);
    const ZoomSegment early = zoomAt(1, 0.5);
    const ZoomSegment middle = zoomAt(5, 4);
    ZoomRig rig(withZooms({late, early, middle}));
    EditorSession& session = rig.session;
    ZoomPart& zooms = rig.zooms;
    session.setInspector(Inspector::audio);

    zooms.selectZoom(early.id, true);
    zooms.selectZoom(late.id, true);
    zooms.selectZoom(middle.id, false);
    zooms.selectZoom(Uuid::create(), true);
    EXPECT_EQ(rig.player().seeks, (QList<double>{1.25, 9.45}));
    EXPECT_EQ(zooms.selectedZoomID(), middle.id);
    EXPECT_EQ(session.inspector(), Inspector::zoom);

    struct Step {
        std::optional<Uuid> from;
        int offset;
        std::optional<Uuid> to;
    };
    const QList<Step> steps{
        {early.id, 1, middle.id}, {middle.id, 1, late.id}, {late.id, 1, late.id},
        {early.id, -1, early.id}, {late.id, -2, early.id}, {std::nullopt, 1, std::nullopt},
    };
    for (const Step& step : steps) {
        zooms.setSelectedZoomID(step.from);
        zooms.selectAdjacentZoom(step.offset);
        EXPECT_EQ(zooms.selectedZoomID(), step.to);
    }
    EXPECT_EQ(zooms.sortedZooms().first().id, early.id);
    EXPECT_TRUE(session.undoStack().isEmpty());
}

TEST(ZoomEditing, DeletingSelectsTheSuccessorOrTheNewLast)
{
    const ZoomSegment a = zoomAt(1, 1), b = zoomAt(5, 1), c = zoomAt(9, 1);
    struct Case {
        QList<ZoomSegment> zooms;
        Uuid deleted;
        std::optional<Uuid> selected;
    };
    for (const Case& test : QList<Case>{{{c, a, b}, b.id, c.id}, {{c, a, b}, c.id, b.id}, {{a}, a.id, std::nullopt}}) {
        ZoomRig rig(withZooms(test.zooms));
        rig.zooms.setSelectedZoomID(test.deleted);
        rig.zooms.deleteSelectedZoom();
        EXPECT_EQ(rig.zooms.selectedZoomID(), test.selected);
        EXPECT_EQ(rig.session.project().zooms.size(), test.zooms.size() - 1);
    }
}

TEST(ZoomEditing, NewZoomsStartAtThePlayheadWithTheProjectsDefaults)
{
    struct Case {
        const char* name;
        double position;
        std::optional<ZoomDefaults> defaults;
        std::optional<ZoomSegment::Style> preferred;
        double start;
        double duration;
        ZoomSegment::Style style;
        ZoomSegment::Easing easing;
        double magnification;
        std::optional<double> loupe;
    };
    const double span = 1.0 / 30;
    const QList<Case> cases{
        {"plain", 5, std::nullopt, std::nullopt, 5, 1.65, ZoomSegment::Style::fullscreen, ZoomSegment::Easing::mellow,
         1.65, std::nullopt},
        {"near the end", 59.99, std::nullopt, std::nullopt, 60 - span, span, ZoomSegment::Style::fullscreen,
         ZoomSegment::Easing::mellow, 1.65, std::nullopt},
        {"1 s before the end", 59, std::nullopt, std::nullopt, 59, 1, ZoomSegment::Style::fullscreen,
         ZoomSegment::Easing::mellow, 1.65, std::nullopt},
        {"loupe defaults 1.2", 5, ZoomDefaults{ZoomSegment::Style::loupe, 1.2, ZoomSegment::Easing::quick},
         std::nullopt, 5, 1.65, ZoomSegment::Style::loupe, ZoomSegment::Easing::quick, 1.2, 1.5},
        {"loupe defaults 2.2", 5, ZoomDefaults{ZoomSegment::Style::loupe, 2.2, ZoomSegment::Easing::slow},
         std::nullopt, 5, 1.65, ZoomSegment::Style::loupe, ZoomSegment::Easing::slow, 2.2, 2.2},
        {"preferred style wins", 5, ZoomDefaults{ZoomSegment::Style::fullscreen, 2, ZoomSegment::Easing::rapid},
         ZoomSegment::Style::loupe, 5, 1.65, ZoomSegment::Style::loupe, ZoomSegment::Easing::rapid, 2, 2},
    };
    for (const Case& c : cases) {
        EditingProject project;
        project.zoomDefaults = c.defaults;
        project.preferredZoomStyle = c.preferred;
        ZoomRig rig(project);
        rig.session.setPosition(c.position);
        rig.zooms.addZoomAtPlayhead();
        ASSERT_EQ(rig.session.project().zooms.size(), 1) << c.name;
        const ZoomSegment& zoom = rig.session.project().zooms.first();
        EXPECT_NEAR(zoom.start, c.start, 1e-9) << c.name;
        EXPECT_NEAR(zoom.duration, c.duration, 1e-9) << c.name;
        EXPECT_EQ(QPointF(zoom.x, zoom.y), QPointF(0.5, 0.5)) << c.name;
        EXPECT_EQ(zoom.source, QStringLiteral("manual")) << c.name;
        EXPECT_TRUE(zoom.enabled) << c.name;
        EXPECT_EQ(zoom.style, c.style) << c.name;
        EXPECT_EQ(zoom.easing, c.easing) << c.name;
        EXPECT_EQ(zoom.magnification, c.magnification) << c.name;
        EXPECT_EQ(zoom.loupe ? std::optional(zoom.loupe->magnification) : std::nullopt, c.loupe) << c.name;
        EXPECT_EQ(rig.zooms.selectedZoomID(), zoom.id) << c.name;
        EXPECT_TRUE(rig.player().seeks.isEmpty()) << c.name;
    }
}

TEST(ZoomEditing, AddingWithoutASourceOnlySwitchesZoomsOn)
{
    EditingProject off;
    off.zoomEnabled = false;
    ZoomRig rig(off, 0);
    rig.zooms.addZoomAtPlayhead();
    EXPECT_TRUE(rig.session.project().zoomEnabled);
    EXPECT_TRUE(rig.session.project().zooms.isEmpty());
    EXPECT_EQ(rig.zooms.selectedZoomID(), std::nullopt);
    EXPECT_EQ(rig.session.undoStack().size(), 1);
}

TEST(ZoomEditing, MovingToThePlayheadKeepsTheLengthWithinTheSource)
{
    const ZoomSegment zoom = zoomAt(3, 2);
    for (const auto& [position, start, duration] : QList<std::tuple<double, double, double>>{
             {20, 20, 2}, {59.5, 59.5, 0.5}, {70, 60 - 1.0 / 30, 1.0 / 30}}) {
        ZoomRig rig(withZooms({zoom}));
        rig.session.setPosition(position);
        rig.zooms.setSelectedZoomID(zoom.id);
        rig.zooms.moveSelectedZoomToPlayhead();
        EXPECT_NEAR(rig.session.project().zooms.first().start, start, 1e-9);
        EXPECT_NEAR(rig.session.project().zooms.first().duration, duration, 1e-9);
    }
}

TEST(ZoomEditing, SwitchingToTheLoupeCutsFullScreenZoomsAroundIt)
{
    const ZoomSegment wide = zoomAt(3, 5);
    const ZoomSegment edited = zoomAt(4, 2);
    const ZoomSegment otherLoupe = zoomAt(5, 4, QStringLiteral("manual"), ZoomSegment::Style::loupe);
    ZoomRig rig(withZooms({wide, edited, otherLoupe}));
    rig.zooms.setZoomStyle(ZoomSegment::Style::loupe, edited.id);
    const QList<ZoomSegment>& zooms = rig.session.project().zooms;
    ASSERT_EQ(zooms.size(), 4);
    EXPECT_EQ(rig.starts(), (QList<double>{3, 4, 5, 6}));
    EXPECT_EQ(zooms[0].id, wide.id);
    EXPECT_EQ(zooms[0].duration, 1);
    EXPECT_EQ(zooms[1].style, ZoomSegment::Style::loupe);
    EXPECT_EQ(zooms[2], otherLoupe);
    EXPECT_NE(zooms[3].id, wide.id);
    EXPECT_EQ(zooms[3].duration, 2);
}

TEST(ZoomEditing, PlacingATargetCommitsThroughTheRunningPlacement)
{
    const ZoomSegment typing = zoomAt(3, 2, QStringLiteral("keyboard"));
    const ZoomSegment click = zoomAt(8, 2, QStringLiteral("click"));
    const ZoomSegment old = zoomAt(12, 2, std::nullopt);
    struct Case {
        const char* name;
        std::optional<Uuid> zoom;
        std::optional<QString> source;
    };
    for (const Case& c : QList<Case>{{"typing zoom", typing.id, QStringLiteral("keyboard")},
                                     {"click zoom", click.id, QStringLiteral("manual")},
                                     {"zoom without a source", old.id, QStringLiteral("manual")}}) {
        EditingProject project = withZooms({typing, click, old});
        project.zoomEnabled = false;
        ZoomRig rig(project);
        rig.zooms.setSelectedZoomID(*c.zoom);
        rig.zooms.placeSelectedZoom();
        ASSERT_EQ(rig.player().placementsBegun, QList<Placement>{Placement::zoom(c.zoom)}) << c.name;
        ASSERT_EQ(rig.player().seeks.size(), 1) << c.name;
        rig.session.setPlacement(Placement::zoom(c.zoom));
        rig.session.commitPlacement({0.6, 0.2, 0.2, 0.1});
        const ZoomSegment placed = *rig.zooms.selectedZoom();
        EXPECT_EQ(QPointF(placed.x, placed.y), QPointF(0.7, 0.25)) << c.name;
        EXPECT_EQ(placed.source, c.source) << c.name;
        EXPECT_TRUE(rig.session.project().zoomEnabled) << c.name;
        EXPECT_EQ(rig.player().placementEnds, 1) << c.name;
        EXPECT_EQ(rig.session.undoStack().size(), 1) << c.name;
    }

    ZoomRig fresh;
    fresh.session.setPlacement(Placement::zoom(std::nullopt));
    fresh.session.commitPlacement({0.1, 0.1, 0.2, 0.2});
    ASSERT_EQ(fresh.session.project().zooms.size(), 1);
    EXPECT_EQ(QPointF(fresh.session.project().zooms.first().x, fresh.session.project().zooms.first().y),
              QPointF(0.2, 0.2));
    EXPECT_EQ(fresh.zooms.selectedZoomID(), fresh.session.project().zooms.first().id);
}

TEST(ZoomEditing, DrawingACoverNeedsARealRectangle)
{
    ZoomRig rig;
    const CoverFacet covers(rig.session);
    rig.session.setPlacement(Placement::cover());
    rig.session.commitPlacement({0.2, 0.3, 0.002, 0.4});
    rig.session.commitPlacement({0.2, 0.3, 0.4, 0.0029});
    EXPECT_FALSE(rig.session.project().covers.has_value());
    EXPECT_EQ(rig.player().placementEnds, 0);

    rig.session.commitPlacement({0.2, 0.3, 0.4, 0.5});
    ASSERT_TRUE(rig.session.project().covers.has_value());
    const CoverRegion cover = rig.session.project().covers->first();
    EXPECT_EQ(std::tuple(cover.start, cover.end, cover.x, cover.y, cover.width, cover.height),
              std::tuple(0.0, 60.0, 0.2, 0.3, 0.4, 0.5));
    EXPECT_FALSE(cover.style || cover.keyframes || cover.followsSourceFrames || cover.fade);
    EXPECT_EQ(covers.selectedCoverID(), cover.id);
    EXPECT_EQ(rig.session.inspector(), Inspector::cover);
    EXPECT_EQ(rig.player().placementEnds, 1);
}

TEST(ZoomEditing, DrawingACoverKeyframeEndsThePlacement)
{
    CoverRegion cover;
    cover.start = 2;
    cover.end = 9;
    cover.x = cover.y = 0.1;
    cover.width = cover.height = 0.2;
    EditingProject project;
    project.covers = QList<CoverRegion>{cover};
    ZoomRig rig(project);
    rig.session.setPlacement(Placement::coverKeyframe(cover.id, 5));
    rig.session.commitPlacement({0.3, 0.4, 0.002, 0.2});
    EXPECT_EQ(rig.player().placementEnds, 0);
    rig.session.commitPlacement({0.3, 0.4, 0.9, 0.2});
    EXPECT_EQ(rig.player().placementEnds, 1);
    const QList<MaskKeyframe> keyframes =
        rig.session.project().covers->first().keyframes.value_or(QList<MaskKeyframe>{});
    ASSERT_EQ(keyframes.size(), 2);
    EXPECT_EQ(keyframes[0].time, 2);
    EXPECT_EQ(keyframes[0].rect, QRectF(0.1, 0.1, 0.2, 0.2));
    EXPECT_EQ(keyframes[1].time, 5);
    EXPECT_NEAR(keyframes[1].rect.right(), 1, 1e-12); // clipped to the canvas
}

TEST(ZoomEditing, NumbersThatAreNotFiniteLeaveTheProjectAsItWas)
{
    const ZoomSegment zoom = zoomAt(3, 2);
    ZoomRig rig(withZooms({zoom}));
    EditorSession& session = rig.session;
    ZoomPart& zooms = rig.zooms;
    const EditingProject before = session.project();

    session.seek(nan);
    session.seek(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(rig.player().seeks.isEmpty());
    for (const Placement& placement : {Placement::zoom(std::nullopt), Placement::zoom(zoom.id), Placement::cover(),
                                       Placement::coverKeyframe(Uuid::create(), 2)}) {
        session.setPlacement(placement);
        for (const QRectF& rect : {QRectF(nan, 0.2, 0.1, 0.1), QRectF(0.2, 0.2, nan, 0.1),
                                   QRectF(0.2, -std::numeric_limits<double>::infinity(), 0.1, 0.1)})
            session.commitPlacement(rect);
    }
    EditingProject copy = session.project();
    EXPECT_EQ(zooms.addZoom(copy, nan, 0.5), std::nullopt);
    EXPECT_EQ(zooms.addZoom(copy, 0.5, std::numeric_limits<double>::infinity()), std::nullopt);
    session.setPosition(nan);
    zooms.addZoomAtPlayhead();
    zooms.setSelectedZoomID(zoom.id);
    zooms.moveSelectedZoomToPlayhead();

    EXPECT_EQ(session.project(), before);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_NO_THROW(ProjectFile::encode(session.project()));
}

TEST(EditorTransport, EveryRequestIsForwardedToThePlayer)
{
    ZoomRig rig;
    EditorSession& session = rig.session;
    session.startTimeObserver();
    session.stopTimeObserver();
    session.togglePlayback();
    AudioFacet(session).previewAudio().setAudioRenderProgress(0.5);
    session.togglePlayback();
    session.seek(-3);
    session.beginPlacement(Placement::crop());
    session.endPlacement();
    EXPECT_EQ(rig.player().observerStarts, 1);
    EXPECT_EQ(rig.player().observerStops, 1);
    EXPECT_EQ(rig.player().toggles, (QList<bool>{true, false}));
    EXPECT_EQ(rig.player().seeks, QList<double>{-3});
    EXPECT_EQ(rig.player().placementsBegun, QList<Placement>{Placement::crop()});
    EXPECT_EQ(rig.player().placementEnds, 1);

    EditorSession withoutPlayer;
    withoutPlayer.togglePlayback();
    withoutPlayer.seek(1);
    EXPECT_EQ(withoutPlayer.player(), nullptr);
    EXPECT_EQ(SessionFacet(withoutPlayer).previewInstruction(), nullptr);
}

} // namespace
} // namespace vido::test
