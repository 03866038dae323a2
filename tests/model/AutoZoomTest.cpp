#include "model/AutoZoom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vido;

namespace {

struct Expected {
    double start;
    double duration;
    double x;
    double y;
    double magnification;
};

struct Case {
    const char* name;
    QList<RecordedClick> clicks;
    QList<Expected> segments;
};

} // namespace

TEST(AutoZoom, ClickSegmentsFollowClustersOfClicks)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const QList<Case> cases{
        {"no clicks", {}, {}},
        {"only unusable clicks",
         {{-0.5, 0.5, 0.5, {}}, {nan, 0.5, 0.5, {}}, {inf, 0.5, 0.5, {}}, {1, 1.2, 0.5, {}}, {1, 0.5, -0.01, {}},
          {1, nan, 0.5, {}}},
         {}},
        {"single click", {{1.0, 0.3, 0.4, {}}}, {{0.82, 1.2, 0.3, 0.4, 2.5}}},
        {"start not before zero", {{0.1, 0.5, 0.5, {}}}, {{0, 1.2, 0.5, 0.5, 2.5}}},
        {"negative zero counts", {{-0.0, 0.5, 0.5, {}}}, {{0, 1.2, 0.5, 0.5, 2.5}}},
        {"edges of the frame", {{1, 1, 0, {}}}, {{0.82, 1.2, 1, 0, 2.5}}},
        {"exactly 2 s joins", {{1, 0.5, 0.5, {}}, {3, 0.5, 0.5, {}}}, {{0.82, 3.03, 0.5, 0.5, 2.5}}},
        {"2.01 s opens a new cluster",
         {{1, 0.5, 0.5, {}}, {3.01, 0.5, 0.5, true}},
         {{0.82, 1.2, 0.5, 0.5, 2.5}, {2.83, 1.2, 0.5, 0.5, 2.5}}},
        {"4.4 − 2.4 counts as exactly 2 s", {{2.4, 0.5, 0.5, {}}, {4.4, 0.5, 0.5, {}}}, {{2.22, 3.03, 0.5, 0.5, 2.5}}},
        {"0.5 wide joins and is weakly zoomed", {{1, 0.25, 0.5, {}}, {1.5, 0.75, 0.5, {}}}, {{0.82, 1.53, 0.5, 0.5, 1.25}}},
        {"0.51 wide splits",
         {{1, 0.24, 0.5, {}}, {1.5, 0.75, 0.5, {}}},
         {{0.82, 1.2, 0.24, 0.5, 2.5}, {1.32, 1.2, 0.75, 0.5, 2.5}}},
        {"unsorted input is sorted", {{5, 0.1, 0.1, {}}, {1, 0.1, 0.1, {}}},
         {{0.82, 1.2, 0.1, 0.1, 2.5}, {4.82, 1.2, 0.1, 0.1, 2.5}}},
        {"magnification from the larger side", {{1, 0.2, 0.2, {}}, {1.2, 0.4, 0.3, {}}},
         {{0.82, 1.23, 0.3, 0.25, 0.75 / 0.48}}},
    };
    for (const Case& c : cases) {
        const QList<ZoomSegment> segments = AutoZoom::clickSegments(c.clicks);
        ASSERT_EQ(segments.size(), c.segments.size()) << c.name;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            const ZoomSegment& s = segments[i];
            const Expected& e = c.segments[i];
            EXPECT_NEAR(s.start, e.start, 1e-12) << c.name;
            EXPECT_NEAR(s.duration, e.duration, 1e-12) << c.name;
            EXPECT_NEAR(s.x, e.x, 1e-12) << c.name;
            EXPECT_NEAR(s.y, e.y, 1e-12) << c.name;
            EXPECT_NEAR(s.magnification, e.magnification, 1e-12) << c.name;
            EXPECT_TRUE(s.enabled);
            EXPECT_EQ(s.source, QStringLiteral("click"));
            EXPECT_FALSE(s.easing || s.style || s.loupe);
        }
    }
}

TEST(AutoZoom, RegeneratingGivesEqualZoomsWithFreshIdentifiers)
{
    const QList<RecordedClick> clicks{{1, 0.2, 0.2, {}}, {6, 0.8, 0.8, {}}};
    const auto first = AutoZoom::clickSegments(clicks);
    const auto second = AutoZoom::clickSegments(clicks);
    ASSERT_EQ(first.size(), 2);
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i].id, second[i].id);
        ZoomSegment sameId = second[i];
        sameId.id = first[i].id;
        EXPECT_EQ(sameId, first[i]);
    }
    EXPECT_NE(first[0].id, first[1].id);
}
