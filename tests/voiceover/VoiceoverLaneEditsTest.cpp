#include "voiceover/VoiceoverLaneEdits.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::VoiceoverLaneEdits;

namespace {

VoiceoverClip clip(double start, double trimStart, double length, double duration)
{
    return VoiceoverClip{.id = Uuid::create(), .start = start, .trimStart = trimStart, .length = length,
                         .duration = duration};
}

} // namespace

TEST(VoiceoverLaneEdits, DeltasAreClampedToTimeZeroTheFileAndTheMovie)
{
    struct Case {
        const char* name;
        double delta;
        double expected;
    };
    const VoiceoverClip at20 = clip(20, 0, 4, 4);
    const VoiceoverClip pastEnd = clip(101, 0, 4, 4);
    const VoiceoverClip trimmed = clip(1, 3, 4, 10);
    const VoiceoverClip full = clip(0, 0, 6, 6);
    const VoiceoverClip tiny = clip(5, 0, 0.03, 0.03);
    const Case cases[] = {
        {"move 8 s left", moveDelta(at20, seconds(-80, 10), 100), -8},
        {"move stops at 0", moveDelta(at20, seconds(-300, 10), 100), -20},
        {"move stops at the movie's end", moveDelta(at20, 500, 100), 76},
        {"a clip past the end moves only left", moveDelta(pastEnd, 5, 100), 0},
        {"... but moves left", moveDelta(pastEnd, -5, 100), -5},
        {"left trim widens to time 0", trimDelta(trimmed, Edge::left, -50, 100), -1},
        {"left trim shortens to 0.05 s", trimDelta(trimmed, Edge::left, 50, 100), 3.95},
        {"right trim cannot widen a whole file", trimDelta(full, Edge::right, 5, 100), 0},
        {"right trim shortens to 0.05 s", trimDelta(full, Edge::right, -50, 100), -5.95},
        {"right trim widens to the file's end", trimDelta(trimmed, Edge::right, 50, 100), 3},
        {"a tiny clip keeps its length (left)", trimDelta(tiny, Edge::left, 1, 100), 0},
        {"a tiny clip keeps its length (right)", trimDelta(tiny, Edge::right, -1, 100), 0},
        {"0.5 points a second: 10 points are 10 s", seconds(10, 0.5), 10},
        {"to the playhead at 50 s", moveToPlayheadDelta(at20, 50, 100), 30},
        {"to the playhead at 98 s stops at the end", moveToPlayheadDelta(at20, 98, 100), 76},
        {"to a playhead before the clip", moveToPlayheadDelta(at20, 5, 100), -15},
        {"a clip past the end is never moved right", moveToPlayheadDelta(pastEnd, 103, 100), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.delta, c.expected, 1e-9) << c.name;
}

TEST(VoiceoverLaneEdits, EditsChangeTheFirstClipOfTheIdAndKeepTheOrder)
{
    const VoiceoverClip a = clip(1, 3, 4, 10);
    VoiceoverClip twin = clip(30, 0, 1, 1);
    twin.id = a.id;
    const VoiceoverClip b = clip(10, 0, 2, 2);
    EditingProject project;
    EXPECT_FALSE(moved(project, a.id, 1));
    EXPECT_EQ(removed(project, a.id), project);
    project.voiceovers = QList<VoiceoverClip>{a, b, twin};

    const EditingProject left = *trimmed(project, a.id, Edge::left, -1);
    EXPECT_EQ(left.voiceovers->at(0).start, 0);
    EXPECT_EQ(left.voiceovers->at(0).trimStart, 2);
    EXPECT_EQ(left.voiceovers->at(0).length, 5);
    EXPECT_EQ(left.voiceovers->at(2), twin);
    EXPECT_EQ(trimmed(project, b.id, Edge::right, -1)->voiceovers->at(1).length, 1);
    EXPECT_EQ(moved(project, a.id, 20)->voiceovers->at(0).start, 21); // order kept though now after b
    EXPECT_FALSE(moved(project, Uuid::create(), 1));
    EXPECT_EQ(*removed(project, a.id).voiceovers, QList<VoiceoverClip>{b});
}
