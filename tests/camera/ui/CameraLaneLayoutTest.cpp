#include "camera/ui/CameraLaneLayout.h"

#include "camera/render/CameraTimeline.h"

#include <gtest/gtest.h>

using namespace vido;
namespace cameraLane = vido::CameraLaneLayout;

namespace {

using Transition = CameraScene::Transition;

CameraScene laneScene(double time, CameraLayout layout, std::optional<Transition> transition = {},
                      std::optional<double> length = {})
{
    return {Uuid::create(), time, layout, transition, length};
}

// A 10 s lane 100 points wide: 10 points per second, at rate 1.
cameraLane::Lane laneOf(const QList<CameraScene>& scenes, std::optional<CameraLayout> base = CameraLayout::pictureInPicture,
            double width = 100, const CameraTimeline* timeline = nullptr, double rate = 1)
{
    return cameraLane::layout(scenes, base, width, 10, timeline, [rate](double) { return rate; }, {});
}

struct CameraBlockShown {
    double x, width;
    QString title;
    bool operator==(const CameraBlockShown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CameraBlockShown& b)
{
    return out << b.x << "+" << b.width << " " << b.title.toStdString();
}

QList<CameraBlockShown> cameraBlocksOf(const cameraLane::Lane& lane)
{
    QList<CameraBlockShown> blocks;
    for (const cameraLane::Block& b : lane.blocks)
        blocks.append({b.x, b.width, b.title});
    return blocks;
}

QList<double> handleXs(const cameraLane::Lane& lane)
{
    QList<double> xs;
    for (const cameraLane::Handle& h : lane.handles)
        xs.append(h.x);
    return xs;
}

TEST(CameraLaneLayout, BlocksFromTheBaseLayoutAndEachChange)
{
    const QString pip = QStringLiteral("Bild im Bild");
    const struct {
        const char* name;
        QList<CameraScene> scenes;
        std::optional<CameraLayout> base;
        QList<CameraBlockShown> blocks;
    } cases[] = {
        {"no camera track: scene blocks only", {laneScene(2, CameraLayout::full)}, std::nullopt, {{20, 80, "Vollbild"}}},
        {"no scenes: the base spans the lane", {}, CameraLayout::pictureInPicture, {{0, 100, pip}}},
        {"a first scene at 0 leaves no base block", {laneScene(0, CameraLayout::split)}, CameraLayout::pictureInPicture,
         {{0, 100, "Geteilter Bildschirm"}}},
        {"two scenes at one time: the first gets none",
         {laneScene(3, CameraLayout::full), laneScene(3, CameraLayout::cutout)}, CameraLayout::pictureInPicture,
         {{0, 30, pip}, {30, 70, "Freisteller"}}},
        {"a scene at the end gets none", {laneScene(10, CameraLayout::full)}, CameraLayout::pictureInPicture,
         {{0, 100, pip}}},
        {"a later scene ends at the duration", {laneScene(4, CameraLayout::full), laneScene(12, CameraLayout::split)},
         CameraLayout::split, {{0, 40, "Geteilter Bildschirm"}, {40, 60, "Vollbild"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cameraBlocksOf(laneOf(c.scenes, c.base)), c.blocks) << c.name;
}

TEST(CameraLaneLayout, HandlesStandAroundBlendingChangesInsideTheLane)
{
    const struct {
        const char* name;
        QList<CameraScene> scenes;
        double width;
        QList<double> xs;
    } cases[] = {
        {"a cut has none", {laneScene(5, CameraLayout::full, Transition::cut)}, 100, {}},
        {"no transition is a cut", {laneScene(5, CameraLayout::full)}, 100, {}},
        // 0.45 s: half 0.225 s = 2.25 points each way, minus half the grip.
        {"morph without a length", {laneScene(5, CameraLayout::full, Transition::morph)}, 100, {50 - 2.25 - 4.5, 50 + 2.25 - 4.5}},
        {"length 0 stands 4 points each way", {laneScene(5, CameraLayout::full, Transition::dissolve, 0)}, 100,
         {50 - 4.5 - 4, 50 - 4.5 + 4}},
        {"clamped at 0", {laneScene(0, CameraLayout::full, Transition::morph, 1)}, 100, {0, 0.5}},
        {"clamped at width − 9", {laneScene(10, CameraLayout::full, Transition::morph, 1)}, 100, {90.5, 91}},
        {"a lane narrower than a grip", {laneScene(5, CameraLayout::full, Transition::morph)}, 5, {0, 0}},
    };
    for (const auto& c : cases) {
        const QList<double> xs = handleXs(laneOf(c.scenes, CameraLayout::pictureInPicture, c.width));
        ASSERT_EQ(xs.size(), c.xs.size()) << c.name;
        for (qsizetype i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-9) << c.name;
    }
}

TEST(CameraLaneLayout, ResizingFollowsTheTimelineOrTheRate)
{
    const CameraScene scene = laneScene(5, CameraLayout::full, Transition::morph, 0.45);
    const cameraLane::Handle after = laneOf({scene}).handles.at(1);
    ASSERT_EQ(after.side, 1);
    // Without a timeline: 10 points right is 1 s more each side.
    EXPECT_NEAR(cameraLane::resizedLength(after, 10, nullptr), 2.45, 1e-9);
    EXPECT_NEAR(cameraLane::resizedLength(laneOf({scene}, CameraLayout::pictureInPicture, 100, nullptr, 2).handles.at(1), 10, nullptr),
                0.45 + 1, 1e-9);
    // Past the change to the left: negative without a timeline (the session clamps it) …
    EXPECT_LT(cameraLane::resizedLength(after, -20, nullptr), 0);

    CameraPlacement camera;
    camera.scenes = QList{scene};
    const CameraTimeline timeline(camera, CursorTiming({}, MediaTimeRange::fromSeconds(0, 10)));
    const cameraLane::Lane timed = laneOf({scene}, CameraLayout::pictureInPicture, 100, &timeline);
    ASSERT_EQ(timed.handles.size(), 2);
    EXPECT_NEAR(cameraLane::resizedLength(timed.handles.at(1), 10, &timeline), 2.45, 1e-6);
    // … and 0 with one.
    EXPECT_EQ(cameraLane::resizedLength(timed.handles.at(1), -20, &timeline), 0);
}

TEST(CameraLaneLayout, MarkersStandLeftOfTheirTimeButNotBeforeTheLane)
{
    const QList<SmartCameraPath::Marker> markers{{0, CameraAnchor::topLeft, false}, {5, CameraAnchor::center, true}};
    const cameraLane::Lane lane = cameraLane::layout({}, std::nullopt, 100, 10, nullptr, {}, markers);
    ASSERT_EQ(lane.markers.size(), 2);
    EXPECT_EQ(lane.markers[0].x, 0);
    EXPECT_EQ(lane.markers[1].x, 42);
    EXPECT_TRUE(lane.markers[1].marker.locked);
}

TEST(CameraLaneLayout, AnotherWidthKeepsTheSameItemsAndAnEditDoesNot)
{
    const QList<CameraScene> scenes{laneScene(4, CameraLayout::split, Transition::morph, 0.5),
                                    laneScene(7, CameraLayout::full, Transition::cut)};
    const QList<SmartCameraPath::Marker> markers{{2, CameraAnchor::topLeft, false}};
    const auto lane = [&](const QList<CameraScene>& s, double width, const QList<SmartCameraPath::Marker>& m) {
        return cameraLane::layout(s, CameraLayout::pictureInPicture, width, 10, nullptr, {}, m);
    };
    const cameraLane::Lane narrow = lane(scenes, 100, markers);
    EXPECT_TRUE(cameraLane::sameItems(narrow, lane(scenes, 1200, markers)));

    QList<CameraScene> relaid = scenes;
    relaid[1].layout = CameraLayout::split;
    QList<CameraScene> cutOnly = scenes;
    cutOnly[0].transition = Transition::cut;
    QList<CameraScene> moved = scenes;
    moved[1].time = 8;
    const struct {
        const char* edit;
        cameraLane::Lane lane;
    } edits[] = {
        {"a block's title", lane(relaid, 100, markers)},
        {"a blend becomes a cut", lane(cutOnly, 100, markers)},
        {"a change moves", lane(moved, 100, markers)},
        {"a marker locks", lane(scenes, 100, {{2, CameraAnchor::topLeft, true}})},
        {"a marker more", lane(scenes, 100, {{2, CameraAnchor::topLeft, false}, {3, CameraAnchor::center, false}})},
    };
    for (const auto& [edit, edited] : edits)
        EXPECT_FALSE(cameraLane::sameItems(narrow, edited)) << edit;
}

} // namespace
