#include "editor/timeline/base/TimelineMetrics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vido;
using namespace vido::TimelineMetrics;

namespace {

const double notANumber = std::nan("");
const double inf = std::numeric_limits<double>::infinity();

} // namespace

TEST(TimelineMetrics, ClampsTakeTheLowerBoundForNaN)
{
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    const Case scales[] = {
        {"zoom in past the top", clampScale(10, 1.25), 12},
        {"zoom out at the bottom", clampScale(1, 0.8), 1},
        {"zoom in inside", clampScale(2, 1.25), 2.5},
        {"scale not a number", clampScale(notANumber, 1.25), 1},
        {"factor not a number", clampScale(3, notANumber), 1},
        {"infinite", clampScale(inf, 1), 12},
        {"height above", clampTimelineHeight(600), 480},
        {"height below", clampTimelineHeight(100), 220},
        {"height inside", clampTimelineHeight(300), 300},
        {"height not a number", clampTimelineHeight(notANumber), 220},
    };
    for (const Case& c : scales)
        EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(TimelineMetrics, PositionsAndTimesMapThroughTheContentWidth)
{
    EXPECT_DOUBLE_EQ(position(2.5, 1000, 10), 250);
    EXPECT_DOUBLE_EQ(time(250, 1000, 10), 2.5);
    EXPECT_DOUBLE_EQ(time(0.5, 0, 10), 5) << "a width under 1 counts as 1";
    EXPECT_DOUBLE_EQ(timeDelta(30, 100), 0.3);
    EXPECT_DOUBLE_EQ(timeDelta(1, 0), 1000) << "a scale of 0 counts as 0.001";
}

TEST(TimelineMetrics, StripsAreCutInto640PointTiles)
{
    struct Case {
        const char* name;
        double width;
        QList<double> tileWidths;
    };
    const Case cases[] = {
        {"empty strip", 0, {0}},
        {"negative width", -5, {0}},
        {"not a number", notANumber, {0}},
        {"one full tile", 640, {640}},
        {"one point more", 641, {640, 1}},
        {"three tiles", 1500, {640, 640, 220}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(tileCount(c.width), c.tileWidths.size()) << c.name;
        for (int n = 0; n < c.tileWidths.size(); ++n) {
            EXPECT_EQ(tileOrigin(n), 640.0 * n) << c.name;
            EXPECT_EQ(tileWidthAt(n, c.width), c.tileWidths[n]) << c.name << " tile " << n;
        }
    }
}

TEST(TimelineMetrics, ResizedZoomMovesOneEdgeAndKeepsTheRest)
{
    struct Case {
        const char* name;
        double start;
        double duration;
        ZoomEdge edge;
        double delta;
        double timeline;
        double newStart;
        double newDuration;
    };
    const Case cases[] = {
        {"start past the end stops 0.1 before it", 2, 3, ZoomEdge::start, 4, 10, 4.9, 0.1},
        {"start before zero stops at zero", 2, 3, ZoomEdge::start, -5, 10, 0, 5},
        {"start delta not a number", 2, 3, ZoomEdge::start, notANumber, 10, 0, 5},
        {"start edge ends a long zoom at the timeline", 9.5, 1, ZoomEdge::start, 0, 10, 9.5, 0.5},
        {"end past the timeline stops there", 2, 3, ZoomEdge::end, 10, 10, 2, 8},
        {"end before the start keeps 0.1", 2, 3, ZoomEdge::end, -5, 10, 2, 0.1},
        {"end delta not a number takes the room", 2, 3, ZoomEdge::end, notANumber, 10, 2, 8},
        {"end of a zoom beyond the timeline", 12, 3, ZoomEdge::end, 1, 10, 12, 0},
        {"end of a zoom at the timeline's end", 10, 3, ZoomEdge::end, -1, 10, 10, 0},
        {"end with less than 0.1 of room", 9.95, 0.05, ZoomEdge::end, -1, 10, 9.95, 0.05},
    };
    for (const Case& c : cases) {
        ZoomSegment zoom;
        zoom.start = c.start;
        zoom.duration = c.duration;
        zoom.x = 0.3;
        zoom.magnification = 2;
        zoom.enabled = true;
        const ZoomSegment resized = resizedZoom(zoom, c.edge, c.delta, c.timeline);
        EXPECT_NEAR(resized.start, c.newStart, 1e-12) << c.name;
        EXPECT_NEAR(resized.duration, c.newDuration, 1e-12) << c.name;
        EXPECT_EQ(resized.id, zoom.id) << c.name;
        EXPECT_EQ(resized.x, 0.3) << c.name;
        EXPECT_EQ(resized.magnification, 2) << c.name;
        EXPECT_TRUE(resized.enabled) << c.name;
    }
}
