#include "camera/render/SmartCameraDecision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vido;
using namespace vido::SmartCameraDecision;
using Anchor = CameraAnchor;

namespace smart_decision_test {

// Nine 200 px squares 300 px apart on a y-up 900 × 900 canvas; sampled every
// 0.1 s, so the windows are 0.3 s = 3, 0.4 s = 4, 2 s = 20, 1.5 s = 15 and
// 0.5 s = 5 samples.
constexpr double decisionStep = 0.1;
constexpr double decisionMargin = 10;

QList<Candidate> grid()
{
    QList<Candidate> candidates;
    for (int i = 0; i < 9; ++i) {
        const auto anchor = Anchor(i);
        candidates.append({anchor, QRectF(50 + 300 * horizontalFactor(anchor), 50 + 300 * verticalFactor(anchor),
                                          200, 200)});
    }
    return candidates;
}

QPointF origin(Anchor anchor) { return grid()[int(anchor)].rect.topLeft(); }

// A candidate's own square covered on samples [from, to).
struct Cover {
    Anchor anchor;
    int from, to;
};

Obstacles obstacles(int samples, const QList<Cover>& covers, bool active = true)
{
    Obstacles o(grid(), decisionMargin);
    for (int k = 0; k < samples; ++k) {
        o.beginSample(active);
        for (const Cover& c : covers)
            if (k >= c.from && k < c.to)
                o.add(grid()[int(c.anchor)].rect);
    }
    return o;
}

SmartCameraPath::Marker automatic(int sample, Anchor anchor) { return {sample * decisionStep, anchor, false}; }

} // namespace smart_decision_test

using namespace smart_decision_test;

TEST(SmartCameraDecision, PreferenceOrderStartsHomeThenNearestCornersFirst)
{
    const QList<Candidate> candidates = grid();
    using A = Anchor;
    const QList<std::pair<Anchor, QList<Anchor>>> cases{
        {A::bottomRight,
         {A::bottomRight, A::centerRight, A::bottomCenter, A::topRight, A::bottomLeft, A::center, A::topCenter,
          A::centerLeft, A::topLeft}},
        {A::topLeft,
         {A::topLeft, A::topCenter, A::centerLeft, A::topRight, A::bottomLeft, A::center, A::centerRight,
          A::bottomCenter, A::bottomRight}},
    };
    for (const auto& [home, expected] : cases) {
        QList<Anchor> order;
        for (const int i : preferenceOrder(candidates, int(home)))
            order.append(candidates[i].anchor);
        EXPECT_EQ(order, expected) << int(home);
    }
}

TEST(SmartCameraDecision, TheBubbleDodgesWhatRestsOnItAndComesHomeWhenFree)
{
    using A = Anchor;
    const QList<Anchor> others{A::topLeft, A::topCenter, A::topRight, A::centerLeft,
                               A::center,  A::centerRight, A::bottomLeft, A::bottomCenter};
    const auto allOthers = [&](int from, int to) {
        QList<Cover> covers;
        for (const Anchor a : others)
            covers.append({a, from, to});
        return covers;
    };
    struct Case {
        const char* name;
        QList<Cover> covers;
        QList<SmartCameraPath::Marker> markers;
    };
    // Home is covered over 3…6 s: the move starts 0.3 s before, and home is
    // taken back once it has been free 1.5 s (and stays free 0.7 s more).
    const QList<Case> cases{
        {"nothing to avoid", {}, {}},
        {"the nearest anchor free for 2.3 s",
         {{A::bottomRight, 30, 60}},
         {automatic(27, A::centerRight), automatic(74, A::bottomRight)}},
        {"the nearest is busy within 2.3 s: the next",
         {{A::bottomRight, 30, 60}, {A::centerRight, 45, 60}},
         {automatic(27, A::bottomCenter), automatic(74, A::bottomRight)}},
        {"none free for 2.3 s: the first free for 0.7 s",
         QList<Cover>{{A::bottomRight, 30, 60}} + allOthers(40, 60),
         {automatic(27, A::centerRight), automatic(74, A::bottomRight)}},
        {"every other one covered within 0.7 s: it stays", QList<Cover>{{A::bottomRight, 30, 60}} + allOthers(30, 60),
         {}},
        {"crossing in less than 0.4 s", {{A::bottomRight, 30, 33}}, {}},
    };
    for (const Case& c : cases) {
        const SmartCameraPath path = decide(grid(), A::bottomRight, obstacles(120, c.covers), {}, decisionStep);
        ASSERT_EQ(path.points.size(), 120) << c.name;
        EXPECT_EQ(path.markers, c.markers) << c.name;
        if (c.markers.isEmpty()) {
            EXPECT_EQ(path.points.count(origin(A::bottomRight)), 120) << c.name;
            continue;
        }
        // The move starts where the bubble was and arrives 0.5 s later.
        const int start = int(std::lround(c.markers.first().time / decisionStep));
        EXPECT_EQ(path.points[start], origin(A::bottomRight)) << c.name;
        EXPECT_NE(path.points[start + 2], origin(A::bottomRight)) << c.name;
        EXPECT_NE(path.points[start + 2], origin(c.markers.first().desired)) << c.name;
        EXPECT_EQ(path.points[start + 5], origin(c.markers.first().desired)) << c.name;
        EXPECT_EQ(path.points.last(), origin(A::bottomRight)) << c.name;
    }
}

TEST(SmartCameraDecision, AHomeCoveredAtTheStartIsLeftWithoutAMarker)
{
    const SmartCameraPath path =
        decide(grid(), Anchor::bottomRight, obstacles(40, {{Anchor::bottomRight, 0, 40}}), {}, decisionStep);
    EXPECT_EQ(path.points.first(), origin(Anchor::centerRight));
    EXPECT_TRUE(path.markers.isEmpty());
}

TEST(SmartCameraDecision, OverridesMoveOrHoldAndLockOutAutomaticMoves)
{
    using A = Anchor;
    struct Case {
        const char* name;
        QList<Override> overrides;
        QList<Cover> covers;
        bool active;
        QList<SmartCameraPath::Marker> markers;
        Anchor at15; // where the bubble is 0.5 s after the first override
    };
    const QList<Case> cases{
        // The lock ends after 2 s and home is free: automatic moves resume.
        {"to an anchor", {{1.0, A::topLeft}}, {}, true,
         {{1.0, A::topLeft, true}, automatic(31, A::bottomRight)}, A::topLeft},
        // Home, the anchor in use before, is covered until 4 s: nothing moves
        // until it has been free, and then home must be free 1.5 s.
        {"resuming once the earlier anchor is free", {{1.0, A::topLeft}}, {{A::bottomRight, 25, 40}}, true,
         {{1.0, A::topLeft, true}, automatic(54, A::bottomRight)}, A::topLeft},
        {"without an anchor the bubble holds", {{1.0, std::nullopt}}, {}, true, {{1.0, A::bottomRight, true}},
         A::bottomRight},
        {"two within one step on consecutive samples", {{1.0, A::topLeft}, {1.02, A::centerLeft}}, {}, true,
         {{1.0, A::topLeft, true}, {1.02, A::centerLeft, true}, automatic(32, A::bottomRight)}, A::centerLeft},
        // Inactive samples never block, but the override still moves.
        {"on samples of another layout", {{1.0, A::topLeft}}, {{A::bottomRight, 0, 60}}, false,
         {{1.0, A::topLeft, true}}, A::topLeft},
    };
    for (const Case& c : cases) {
        const SmartCameraPath path =
            decide(grid(), A::bottomRight, obstacles(60, c.covers, c.active), c.overrides, decisionStep);
        EXPECT_EQ(path.markers, c.markers) << c.name;
        EXPECT_EQ(path.points[0], origin(A::bottomRight)) << c.name;
        EXPECT_EQ(path.points[10], origin(A::bottomRight)) << c.name << ": the move starts at the override";
        EXPECT_EQ(path.points[16], origin(c.at15)) << c.name;
    }
}

TEST(SmartCameraDecision, WithoutSamplesOrHomeThereIsNoPath)
{
    EXPECT_TRUE((decide(grid(), Anchor::bottomRight, Obstacles(grid(), decisionMargin), {}, decisionStep).points.isEmpty()));
    EXPECT_TRUE((decide(grid().mid(0, 3), Anchor::bottomRight, obstacles(10, {}), {}, decisionStep).points.isEmpty()));
    EXPECT_TRUE((decide({}, Anchor::bottomRight, obstacles(10, {}), {}, decisionStep).points.isEmpty()));
}

TEST(SmartCameraPath, PointRoundsHalvesAwayFromZeroAndClamps)
{
    SmartCameraPath path;
    path.step = 0.1;
    EXPECT_FALSE(path.point(0));
    path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const QList<std::pair<double, double>> cases{{0.075, 1}, {0.05, 1}, {0.149, 1}, {-1, 0},
                                                 {100, 3},   {NAN, 0},  {INFINITY, 0}};
    for (const auto& [t, x] : cases)
        EXPECT_EQ(path.point(t)->x(), x) << t;
}
