#include "audio/workshop/core/SpectralSelectionGeometry.h"

#include "model/SecondsRange.h"
#include "render/timing/ProjectCursorTiming.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::seconds;

// A minute of material at output 0; with the cut, source 20 … 30 s is gone.
AudioWorkshopTiming minute(bool cut = false)
{
    EditingProject project;
    if (cut)
        project.cuts = QList<CutRange>{{Uuid::create(), 20, 30}};
    return {cursorTiming(project, seconds(0, 60)), 0, 0, 60, false};
}

// 1000 × 100 points over output 10 … 30 s: 50 points a second.
constexpr SpectralSelectionGeometry view{.width = 1000, .height = 100, .lower = 10, .upper = 30, .rate = 48000};

AudioSpectralRegion box(double start, double end, double low, double high, std::optional<Uuid> group = {})
{
    return {Uuid::create(), start, end, low, high, AudioSpectralRegion::defaultGainDB, group};
}

TEST(SpectralSelectionGeometry, FrequencyAxis)
{
    struct Case {
        double rate;
        double top;
    };
    for (const Case c : {Case{48000, 20000}, Case{22050, 11025}, Case{8000, 4000}}) {
        SpectralSelectionGeometry geometry = view;
        geometry.rate = c.rate;
        EXPECT_EQ(geometry.topFrequency(), c.top);
        EXPECT_NEAR(geometry.frequencyAt(0), c.top, 1e-6);
        EXPECT_NEAR(geometry.frequencyAt(50), std::sqrt(20 * c.top), 1e-6);
        EXPECT_NEAR(geometry.frequencyAt(100), 20, 1e-9);
        EXPECT_NEAR(geometry.frequencyAt(-30), c.top, 1e-6); // cut to the view
        EXPECT_NEAR(geometry.y(std::sqrt(20 * c.top)), 50, 1e-9);
        EXPECT_EQ(geometry.y(5), 100); // below 20 Hz: the bottom edge
    }
    // A top frequency of 20 Hz or less has no axis: nothing drawn or hit.
    for (const double rate : {40.0, 30.0, 0.0}) {
        SpectralSelectionGeometry geometry = view;
        geometry.rate = rate;
        EXPECT_TRUE(geometry.rects(box(15, 16, 100, 200), minute()).isEmpty()) << rate;
        EXPECT_TRUE(geometry.endDrag({}, minute(), {100, 10}, {300, 80}).change.isEmpty()) << rate;
    }
}

TEST(SpectralSelectionGeometry, RubberBands)
{
    // Too thin or too low: nothing, and no selection.
    for (const QPointF end : {QPointF(102, 50), QPointF(140, 12), QPointF(102, 12)}) {
        const auto result = view.endDrag({}, minute(), {100, 10}, end);
        EXPECT_TRUE(result.change.isEmpty());
        EXPECT_FALSE(result.selected);
    }
    // 3 × 3 makes a box: low from the lower edge, high from the upper edge.
    const auto small = view.endDrag({}, minute(), {103, 13}, {100, 10});
    ASSERT_EQ(small.change.size(), 1);
    const AudioSpectralRegion made = small.change[0];
    EXPECT_NEAR(made.start, 12, 1e-9);
    EXPECT_NEAR(made.end, 12.06, 1e-9);
    EXPECT_NEAR(made.low, view.frequencyAt(13), 1e-9);
    EXPECT_NEAR(made.high, view.frequencyAt(10), 1e-9);
    EXPECT_EQ(made.gainDB, -24);
    EXPECT_EQ(small.selected, made.groupKey());

    // Across the cut (output 20 s is source 20 | 30 s): one box per side, one group.
    const auto across = view.endDrag({}, minute(true), {250, -20}, {750, 50});
    ASSERT_EQ(across.change.size(), 2);
    EXPECT_EQ(across.change[0].groupID, across.change[1].groupID);
    EXPECT_NEAR(across.change[0].start, 15, 1e-9);
    EXPECT_NEAR(across.change[0].end, 20, 1e-9);
    EXPECT_NEAR(across.change[1].start, 30, 1e-9);
    EXPECT_NEAR(across.change[1].end, 35, 1e-9);
    EXPECT_NEAR(across.change[0].high, 20000, 1e-6); // cut to the top edge
    // Drawn as two rectangles; a click on either selects the group, moving nothing.
    const QList<AudioSpectralRegion> boxes = across.change;
    EXPECT_EQ(view.rects(boxes[0], minute(true)).size(), 1);
    EXPECT_EQ(view.endDrag(boxes, minute(true), {700, 30}, {701, 31}).selected, boxes[0].groupKey());
    EXPECT_TRUE(view.endDrag(boxes, minute(true), {300, 30}, {300, 30}).change.isEmpty());
    // A click beside them clears the selection.
    EXPECT_FALSE(view.endDrag(boxes, minute(true), {900, 30}, {900, 30}).selected);
}

TEST(SpectralSelectionGeometry, MovesAndHits)
{
    const Uuid group = Uuid::create();
    const QList<AudioSpectralRegion> boxes{box(2, 4, 1000, 2000, group), box(1, 3, 500, 4000, group),
                                           box(3, 5, 1000, 3000)};
    // Output 0 … 20 s on 1000 points.
    SpectralSelectionGeometry geometry = view;
    geometry.lower = 0;
    geometry.upper = 20;
    // Overlapping boxes: the later one wins.
    const double midY = geometry.y(1500);
    EXPECT_EQ(geometry.hit(boxes, minute(), {175, midY}), 2);
    EXPECT_EQ(geometry.hit(boxes, minute(), {125, midY}), 1);

    // Dragged 2.5 s left: the group stops where its earliest box starts at 0.
    const auto left = geometry.endDrag(boxes, minute(), {125, midY}, {0, midY});
    ASSERT_EQ(left.change.size(), 2);
    EXPECT_EQ(left.selected, group);
    EXPECT_EQ(std::pair(left.change[0].start, left.change[0].end), std::pair(1.0, 3.0));
    EXPECT_EQ(std::pair(left.change[1].start, left.change[1].end), std::pair(0.0, 2.0));
    EXPECT_EQ(left.change[0].low, 1000);

    // Far upward: the grabbed box's high frequency stops at the top; every
    // box of the group is shifted by the same factor.
    const auto up = geometry.endDrag(boxes, minute(), {125, geometry.y(4000) + 1}, {125, -500});
    ASSERT_EQ(up.change.size(), 2);
    EXPECT_NEAR(up.change[1].high, 20000, 1e-6);
    EXPECT_NEAR(up.change[1].low, 2500, 1e-6);
    EXPECT_NEAR(up.change[0].low, 5000, 1e-6);
    EXPECT_NEAR(up.change[0].high, 10000, 1e-6);
    EXPECT_EQ(up.change[0].start, 2);

    // Boxes without a span or with a band that is not finite and positive
    // draw and hit nothing.
    for (const AudioSpectralRegion& broken :
         {box(14, 14, 100, 200), box(12, 14, 0, 200), box(12, 14, NAN, 200), box(12, 14, 100, INFINITY)})
        EXPECT_TRUE(geometry.rects(broken, minute()).isEmpty());
}

} // namespace
} // namespace vido
