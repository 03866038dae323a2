#include "render/timing/CursorTiming.h"
#include "model/SecondsRange.h"

#include <gtest/gtest.h>

using namespace vido;
using vido::test::seconds;

namespace {

EditorVideo::Segment segment(double at, double sourceStart, double sourceEnd, double rate)
{
    return {MediaTime::fromSeconds(at), seconds(sourceStart, sourceEnd), rate};
}

// Source 0–4 and 6–10 at rate 1, with the cut 4–6 between them.
CursorTiming twoStretches() { return CursorTiming({segment(0, 0, 4, 1), segment(4, 6, 10, 1)}, seconds(0, 8)); }

} // namespace

TEST(CursorTiming, KeepsItsSegmentsAndRange)
{
    const CursorTiming timing = twoStretches();
    EXPECT_EQ(timing.segments().size(), 2);
    EXPECT_EQ(timing.start(), 0);
    EXPECT_EQ(timing.duration(), 8);
    const CursorTiming shifted({}, seconds(2, 12));
    EXPECT_EQ(shifted.start(), 2);
    EXPECT_EQ(shifted.duration(), 10);
}

TEST(CursorTiming, SourceToOutput)
{
    struct Case {
        const char* name;
        CursorTiming timing;
        double source;
        std::optional<double> free, clamped;
    };
    const CursorTiming bare({}, seconds(2, 12));
    const CursorTiming fast({segment(0, 0, 10, 2)}, seconds(0, 5));
    const Case cases[] = {
        {"before a bare range", bare, 1, {}, 0},
        {"start of a bare range", bare, 2, 0, 0},
        {"end of a bare range", bare, 12, {}, 10},
        {"inside a bare range", bare, 11.999, 11.999 - 2, 11.999 - 2},
        {"inside the first stretch", twoStretches(), 3.5, 3.5, 3.5},
        {"inside the cut", twoStretches(), 5, {}, 4},
        {"end of the first stretch lies in the cut", twoStretches(), 4, {}, 4},
        {"start of the second stretch", twoStretches(), 6, 4, 4},
        {"end of the last stretch", twoStretches(), 10, {}, 8},
        {"before the first stretch", twoStretches(), -1, {}, 0},
        {"rate 2", fast, 6, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.timing.outputTime(c.source, false), c.free) << c.name;
        EXPECT_EQ(c.timing.outputTime(c.source, true), c.clamped) << c.name;
    }
}

TEST(CursorTiming, OutputToSourceStaysInsideTheRange)
{
    const CursorTiming fast({segment(0, 0, 10, 2)}, seconds(0, 5));
    EXPECT_EQ(fast.sourceTime(3), 6);
    EXPECT_EQ(fast.sourceTime(-1), 0);
    EXPECT_DOUBLE_EQ(fast.sourceTime(99), 2 * (5 - 1e-6));

    const CursorTiming timing = twoStretches();
    EXPECT_EQ(timing.sourceTime(3.5), 3.5);
    EXPECT_EQ(timing.sourceTime(4), 6);
    // Within a microsecond before a stretch, the moment belongs to it.
    EXPECT_NEAR(timing.sourceTime(4 - 5e-7), 6 - 5e-7, 1e-12);
    EXPECT_DOUBLE_EQ(timing.sourceTime(4 - 2e-6), 4 - 2e-6);

    const CursorTiming bare({}, seconds(2, 12));
    EXPECT_EQ(bare.sourceTime(3), 5);
    EXPECT_EQ(CursorTiming({}, seconds(2, 2)).sourceTime(5), 2);
    // Before the first stretch the moment itself is the answer.
    EXPECT_EQ(CursorTiming({segment(1, 20, 30, 1)}, seconds(0, 11)).sourceTime(0.5), 0.5);
}

TEST(CursorTiming, ContinuityBreaksOnlyAtCuts)
{
    const CursorTiming rateChange({segment(0, 0, 4, 1), segment(4, 4, 8, 2)}, seconds(0, 6));
    EXPECT_TRUE(rateChange.isContinuous(1, 5));
    const CursorTiming cut({segment(0, 0, 4, 1), segment(4, 4.5, 8, 1)}, seconds(0, 7.5));
    EXPECT_FALSE(cut.isContinuous(1, 5));
    EXPECT_FALSE(cut.isContinuous(5, 1));
    EXPECT_TRUE(cut.isContinuous(1, 3));
    EXPECT_TRUE(cut.isContinuous(4.5, 6));
    EXPECT_TRUE(cut.isContinuous(5, 5));
    const CursorTiming tinyGap({{MediaTime::zero(), {MediaTime::zero(), MediaTime(400000, 100000)}, 1},
                                {MediaTime(4, 1), {MediaTime(400001, 100000), MediaTime(400000, 100000)}, 1}},
                               seconds(0, 8));
    EXPECT_TRUE(tinyGap.isContinuous(1, 5)); // 1e-5 s counts as joined
}

TEST(CursorTiming, LastFrameBeginsBeforeTheEnd)
{
    EXPECT_NEAR(CursorTiming({}, seconds(0, 10)).lastFrameTime(1.0 / 30), 299.0 / 30, 1e-12);
    EXPECT_EQ(CursorTiming({}, seconds(0, 1)).lastFrameTime(0.25), 0.75);
    EXPECT_EQ(CursorTiming({}, seconds(0, 0.01)).lastFrameTime(1.0 / 30), 0);
}

TEST(CursorTiming, ClicksArePlacedInOutputOrder)
{
    const CursorTiming swapped({segment(0, 0, 4, 1), segment(4, 6, 10, 1)}, seconds(0, 8));
    const RecordedClick inCut{5, 0.1, 0.1, {}};
    const RecordedClick late{7, 0.2, 0.2, {}};
    const RecordedClick early{1, 0.3, 0.3, true};
    const RecordedClick sameMoment{1, 0.4, 0.4, {}};
    EXPECT_EQ(swapped.outputClicks({late, inCut, early, sameMoment}),
              (QList<OutputClick>{{1, early}, {1, sameMoment}, {5, late}}));
    const CursorTiming bare({}, seconds(2, 12));
    EXPECT_EQ(bare.outputClicks({{1, 0, 0, {}}, {12, 0, 0, {}}, {2, 0, 0, {}}}),
              (QList<OutputClick>{{0, {2, 0, 0, {}}}}));
}

TEST(CursorTiming, ClickSoundsVaryByClickAndJoinDoubleClicks)
{
    using Hit = OutputClick::Hit;
    const OutputClick first{0.5, {1, 0.5, 0.5, {}}};
    const Hit firstHit{0.5, 1.0246, 1.64};
    struct Case {
        const char* name;
        QList<OutputClick> clicks;
        QList<Hit> hits;
    };
    const Case cases[] = {
        {"double click", {first, {0.6, {1.2, 0.505, 0.5, {}}}}, {firstHit, {0.6, 1.0246, 0.84}}},
        {"right click after a left one", {first, {0.6, {1.2, 0.505, 0.5, true}}},
         {firstHit, {0.6, 0.90464968, -3.1326}}},
        {"right click first", {{0.5, {1, 0.5, 0.5, true}}}, {{0.5, 0.901648, -3.36}}},
        {"too soon after the last sound", {first, {0.55, {1.05, 0.6, 0.5, {}}}, {0.6, {1.1, 0.7, 0.5, {}}}},
         {firstHit, {0.6, 1.01224, 0.816}}},
        {"double click closer than the gap", {first, {0.53, {1.04, 0.5, 0.5, {}}}, {0.58, {1.1, 0.5, 0.5, {}}}},
         {firstHit, {0.53, 1.0246, 0.84}}},
        {"just the gap apart", {first, {0.56, {1.06, 0.9, 0.5, {}}}}, {firstHit, {0.56, 1.02808, 1.872}}},
        {"recorded exactly 0.32 s apart, as the clock adds up", {{2.0, {2.3, 0.5, 0.5, {}}}, {2.32, {2.62, 0.505, 0.5, {}}}},
         {{2.0, 1.0138, 0.92}, {2.32, 1.0138, 0.12}}},
        {"recorded too far apart for a double click", {first, {0.6, {1.4, 0.5, 0.5, {}}}},
         {firstHit, {0.6, 0.97, -2}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        const QList<Hit> hits = OutputClick::hits(c.clicks);
        ASSERT_EQ(hits.size(), c.hits.size()) << c.name;
        for (qsizetype i = 0; i < hits.size(); ++i) {
            EXPECT_DOUBLE_EQ(hits[i].time, c.hits[i].time) << c.name << " " << i;
            EXPECT_NEAR(hits[i].pitch, c.hits[i].pitch, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(hits[i].decibels, c.hits[i].decibels, 1e-9) << c.name << " " << i;
        }
    }
}
