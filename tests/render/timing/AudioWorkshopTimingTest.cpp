#include "render/timing/AudioWorkshopTiming.h"
#include "model/SecondsRange.h"
#include "render/timing/ProjectCursorTiming.h"

#include <gtest/gtest.h>

using namespace vido;
using vido::test::seconds;

namespace {

using Range = AudioWorkshopTiming::Range;

CursorTiming plainMinute() { return cursorTiming(EditingProject(), seconds(0, 60)); }

// Source 0–60 with the cut 20–30 s: output 0–50 s.
CursorTiming minuteWithCut()
{
    EditingProject project;
    project.cuts = QList<CutRange>{{Uuid::create(), 20, 30}};
    return cursorTiming(project, seconds(0, 60));
}

AudioWorkshopTiming material(CursorTiming timeline, bool repeats) { return {timeline, 2, 0, 10, repeats}; }

} // namespace

TEST(AudioWorkshopTiming, MapsOutputTimeToMaterialAndBack)
{
    const AudioWorkshopTiming once = material(plainMinute(), false);
    const std::pair<double, std::optional<double>> cases[] = {
        {5, 3}, {1, {}}, {12, 10}, {12.5, {}}, {2, 0},
    };
    for (const auto& [output, expected] : cases)
        EXPECT_EQ(once.materialTime(output), expected) << output;
    EXPECT_EQ(once.outputTime(3), 5);
    EXPECT_EQ(once.outputTime(-5), std::nullopt); // before the timeline

    const AudioWorkshopTiming looping = material(plainMinute(), true);
    EXPECT_EQ(looping.materialTime(25), 3);
    EXPECT_EQ(looping.outputTime(3), 5); // the first repetition only

    AudioWorkshopTiming shifted = once;
    shifted.materialStart = 4;
    EXPECT_EQ(shifted.materialTime(5), 7);
    EXPECT_EQ(shifted.outputTime(7), 5);
}

TEST(AudioWorkshopTiming, RangeEndsAndTheTimelineEnd)
{
    // A range ending at output 12 still ends inside the material.
    const AudioWorkshopTiming once{plainMinute(), 2, 0, 10, false};
    EXPECT_NEAR(*once.materialTime(12, true), 10 - 1e-6, 1e-9);

    // The last instant of the lane maps through the source end of the last stretch.
    const AudioWorkshopTiming tail{plainMinute(), 55, 0, 10, false};
    EXPECT_EQ(tail.materialTime(60), 5);
    EXPECT_EQ(tail.materialTime(75), 5);
    const AudioWorkshopTiming bare{CursorTiming({}, seconds(10, 20)), 12, 0, 10, false};
    EXPECT_EQ(bare.materialTime(10), 8);
    EXPECT_EQ(bare.materialTime(3), 1);

    // Across a cut the lane continues with the source after it.
    const AudioWorkshopTiming cutOnce{minuteWithCut(), 15, 0, 30, false};
    EXPECT_EQ(cutOnce.materialTime(19), 4);
    EXPECT_EQ(cutOnce.materialTime(21), 16);
    EXPECT_EQ(cutOnce.outputTime(10), std::nullopt); // source 25 is cut
}

TEST(AudioWorkshopTiming, MaterialRangesAreMergedAcrossRepetitions)
{
    EXPECT_EQ(material(plainMinute(), true).materialRanges(0, 60), (QList<Range>{{0, 10}}));
    EXPECT_EQ(material(plainMinute(), false).materialRanges(0, 60), (QList<Range>{{0, 10}}));
    EXPECT_TRUE(material(plainMinute(), false).materialRanges(0, 2).isEmpty());
    EXPECT_TRUE(material(plainMinute(), false).materialRanges(5, 5).isEmpty());
    // A selection across a repetition's end wraps around.
    EXPECT_EQ(material(plainMinute(), true).materialRanges(10, 14), (QList<Range>{{0, 2}, {8, 10}}));

    AudioWorkshopTiming shifted = material(plainMinute(), true);
    shifted.materialStart = 4;
    EXPECT_EQ(shifted.materialRanges(10, 14), (QList<Range>{{4, 6}, {12, 14}}));
}

TEST(AudioWorkshopTiming, OutputRangesOfEveryRepetition)
{
    EXPECT_EQ(material(plainMinute(), true).outputRanges(1, 2),
              (QList<Range>{{3, 4}, {13, 14}, {23, 24}, {33, 34}, {43, 44}, {53, 54}}));
    EXPECT_EQ(material(plainMinute(), false).outputRanges(1, 2), (QList<Range>{{3, 4}}));
    // Material beyond `length` is never heard.
    EXPECT_EQ(material(plainMinute(), false).outputRanges(8, 30), (QList<Range>{{10, 12}}));
    // A cut splits what is heard; the output is neither sorted nor merged.
    const AudioWorkshopTiming cutOnce{minuteWithCut(), 15, 0, 30, false};
    EXPECT_EQ(cutOnce.outputRanges(0, 30), (QList<Range>{{15, 20}, {20, 35}}));
}

TEST(AudioWorkshopTiming, SelectionAcrossACutBecomesGroupedRegions)
{
    const AudioWorkshopTiming cutOnce{minuteWithCut(), 15, 0, 30, false};
    EXPECT_EQ(cutOnce.materialRanges(18, 22), (QList<Range>{{3, 5}, {15, 17}}));

    const QList<AudioSpectralRegion> regions = cutOnce.spectralRegions(18, 22, 200, 4000);
    ASSERT_EQ(regions.size(), 2);
    EXPECT_NE(regions[0].id, regions[1].id);
    ASSERT_TRUE(regions[0].groupID);
    EXPECT_EQ(regions[0].groupID, regions[1].groupID);
    for (const AudioSpectralRegion& region : regions) {
        EXPECT_EQ(region.gainDB, -24);
        EXPECT_EQ(region.low, 200);
        EXPECT_EQ(region.high, 4000);
    }
    EXPECT_EQ(regions[1].start, 15);
    EXPECT_EQ(regions[1].end, 17);
}

TEST(AudioWorkshopTiming, NoLengthMapsNothing)
{
    for (bool repeats : {false, true}) {
        const AudioWorkshopTiming empty{plainMinute(), 2, 0, 0, repeats};
        EXPECT_EQ(empty.materialTime(5), std::nullopt);
        EXPECT_TRUE(empty.materialRanges(0, 60).isEmpty());
        EXPECT_TRUE(empty.outputRanges(0, 60).isEmpty());
        EXPECT_TRUE(empty.spectralRegions(0, 60, 0, 100).isEmpty());
    }
}
