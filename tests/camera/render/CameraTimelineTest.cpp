#include "camera/render/CameraTimeline.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vido;
using Layout = CameraPlacement::Layout;
using Transition = CameraScene::Transition;
using Phase = CameraTimeline::Phase;

namespace {

CameraScene scene(double time, Layout layout, std::optional<Transition> transition = std::nullopt,
                  std::optional<double> duration = std::nullopt)
{
    CameraScene s;
    s.time = time;
    s.layout = layout;
    s.transition = transition;
    s.transitionDuration = duration;
    return s;
}

CameraTimeline timeline(QList<CameraScene> scenes, double duration = 20)
{
    CameraPlacement placement;
    placement.layout = Layout::pictureInPicture;
    placement.scenes = std::move(scenes);
    return CameraTimeline(placement, CursorTiming({}, MediaTimeRange::fromSeconds(0, duration)));
}

} // namespace

TEST(CameraTimeline, PhasesOfOneChange)
{
    const double morphMiddle = springEase(0.5);
    struct Case {
        const char* name;
        QList<CameraScene> scenes;
        double at;
        Phase expected;
    };
    const QList<Case> cases{
        {"no scenes", {}, 5, {Layout::pictureInPicture, Layout::pictureInPicture, 1, Transition::cut}},
        {"a scene at 0 is the base", {scene(0, Layout::split)}, 0, {Layout::split, Layout::split, 1, Transition::cut}},
        {"morph, middle", {scene(10, Layout::full, Transition::morph)}, 10,
         {Layout::pictureInPicture, Layout::full, morphMiddle, Transition::morph}},
        {"morph, window start", {scene(10, Layout::full, Transition::morph)}, 9.775,
         {Layout::pictureInPicture, Layout::full, 0, Transition::morph}},
        {"morph, just before", {scene(10, Layout::full, Transition::morph)}, 9.77,
         {Layout::pictureInPicture, Layout::pictureInPicture, 1, Transition::cut}},
        {"morph, window end", {scene(10, Layout::full, Transition::morph)}, 10.225,
         {Layout::full, Layout::full, 1, Transition::cut}},
        {"dissolve, middle", {scene(10, Layout::full, Transition::dissolve)}, 10,
         {Layout::pictureInPicture, Layout::full, 0.5, Transition::dissolve}},
        {"dissolve of 1 s at a quarter", {scene(10, Layout::full, Transition::dissolve, 1)}, 9.75,
         {Layout::pictureInPicture, Layout::full, 5.0 / 32, Transition::dissolve}},
        {"a negative duration is instant", {scene(10, Layout::full, Transition::morph, -1)}, 10,
         {Layout::full, Layout::full, 1, Transition::cut}},
        {"no transition: before", {scene(10, Layout::split)}, 9.999,
         {Layout::pictureInPicture, Layout::pictureInPicture, 1, Transition::cut}},
        {"no transition: at", {scene(10, Layout::split)}, 10, {Layout::split, Layout::split, 1, Transition::cut}},
        {"past the end is dropped", {scene(25, Layout::split)}, 19.9,
         {Layout::pictureInPicture, Layout::pictureInPicture, 1, Transition::cut}},
        {"not a number counts as 0", {scene(0.1, Layout::split)}, std::nan(""),
         {Layout::pictureInPicture, Layout::pictureInPicture, 1, Transition::cut}},
    };
    for (const Case& c : cases) {
        const Phase got = timeline(c.scenes).index(c.at);
        EXPECT_EQ(got.from, c.expected.from) << c.name;
        EXPECT_EQ(got.to, c.expected.to) << c.name;
        EXPECT_NEAR(got.fraction, c.expected.fraction, 1e-9) << c.name;
        EXPECT_EQ(got.transition, c.expected.transition) << c.name;
    }
    EXPECT_NEAR(morphMiddle, 0.96, 0.01);
}

TEST(CameraTimeline, WindowsAreClampedByNeighboursAndEnds)
{
    struct Case {
        const char* name;
        QList<CameraScene> scenes;
        QList<double> halves;
    };
    const QList<Case> cases{
        {"3 s asks 1.5, gets 0.6", {scene(10, Layout::full, Transition::morph, 3)}, {0.6}},
        {"near the start", {scene(0.1, Layout::full, Transition::morph)}, {0.1}},
        {"near the end", {scene(19.8, Layout::full, Transition::morph)}, {0.2}},
        {"0.3 s apart: the windows touch", {scene(5, Layout::full, Transition::morph), scene(5.3, Layout::split, Transition::morph)},
         {0.15, 0.15}},
        {"a scene keeping the layout emits nothing but still counts",
         {scene(5, Layout::pictureInPicture), scene(5.2, Layout::full, Transition::morph)}, {0.1}},
        {"two scenes on one output time: the later wins",
         {scene(7, Layout::split), scene(7, Layout::full, Transition::dissolve)}, {0.225}},
    };
    for (const Case& c : cases) {
        const CameraTimeline t = timeline(c.scenes);
        QList<double> halves;
        for (const auto& change : t.changes())
            halves.append(change.half);
        ASSERT_EQ(halves.size(), c.halves.size()) << c.name;
        for (qsizetype i = 0; i < halves.size(); ++i)
            EXPECT_NEAR(halves[i], c.halves[i], 1e-9) << c.name;
    }
    EXPECT_EQ(timeline({scene(7, Layout::split), scene(7, Layout::full, Transition::dissolve)}).changes().first().to,
              Layout::full);
}

TEST(CameraTimeline, AvoidanceMarkersInSourceTimeOnePerTime)
{
    using Anchor = CameraAnchor;
    // Output 0…1 s is source 0…1 s, output 1…3 s source 2…4 s.
    QList<EditorVideo::Segment> segments{{MediaTime::zero(), MediaTimeRange::fromSeconds(0, 1), 1},
                                         {MediaTime::fromSeconds(1), MediaTimeRange::fromSeconds(2, 4), 1}};
    SmartCameraPath bubble, cutout;
    bubble.markers = {{0.5, Anchor::topLeft, false}, {2.5, Anchor::center, true}};
    cutout.markers = {{1.5, Anchor::bottomLeft, false}, {2.5, Anchor::topRight, false}};
    const CameraTimeline both(CameraPlacement(), CursorTiming(segments, MediaTimeRange::fromSeconds(0, 4)), bubble,
                              cutout);
    const QList<SmartCameraPath::Marker> expected{
        {0.5, Anchor::topLeft, false}, {2.5, Anchor::bottomLeft, false}, {3.5, Anchor::center, true}};
    EXPECT_EQ(both.avoidanceMarkers(), expected) << "at one time the bubble's wins";
    EXPECT_TRUE(timeline({}).avoidanceMarkers().isEmpty());
}
