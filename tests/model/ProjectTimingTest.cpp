#include "model/EditingProject.h"
#include "model/SecondsRange.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vido;
using vido::test::seconds;

namespace {

EditingProject withCuts(QList<std::pair<double, double>> cuts)
{
    EditingProject project;
    project.cuts = QList<CutRange>{};
    for (const auto& [start, end] : cuts)
        project.cuts->append({Uuid::create(), start, end});
    return project;
}

EditingProject withSpeed(QList<SpeedSection> sections, bool smooth)
{
    EditingProject project;
    project.speed = sections;
    project.smoothSpeed = smooth;
    return project;
}

// Two sections meeting at 10 s: the Part's worked example.
EditingProject fastThenNormal(bool smooth) { return withSpeed({{0, 10, 2, {}}, {10, 20, 1, {}}}, smooth); }

} // namespace

TEST(ProjectTiming, KeptRangesSkipCutsAndDropSlivers)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        QList<std::pair<double, double>> cuts;
        double start, end;
        QList<std::pair<double, double>> kept;
    };
    const Case cases[] = {
        {"no cuts", {}, 0, 4, {{0, 4}}},
        {"shorter than 1/120 s", {}, 0, 0.008, {}},
        {"exactly 1/120 s is kept", {}, 0, 1.0 / 120, {{0, 1.0 / 120}}},
        {"gap of 5 ms dropped", {{1, 2}, {2.005, 3}}, 0, 4, {{0, 1}, {3, 4}}},
        {"unsorted and overlapping", {{2.5, 3}, {1, 2}, {1.5, 2.6}}, 0, 4, {{0, 1}, {3, 4}}},
        {"cut begins before the range", {{-1, 1}}, 0, 4, {{1, 4}}},
        {"cut outside the range", {{5, 6}, {-3, -1}}, 0, 4, {{0, 4}}},
        {"cut runs past the end", {{3, 9}}, 0, 4, {{0, 3}}},
        {"malformed cut is skipped", {{3, 1}, {2, 2}}, 0, 4, {{0, 4}}},
        {"non-finite cut", {{std::nan(""), 2}, {3, inf}}, 0, 4, {{0, 3}}},
        {"everything cut", {{0, 4}}, 0, 4, {}},
    };
    for (const Case& c : cases) {
        QList<MediaTimeRange> expected;
        for (const auto& [start, end] : c.kept)
            expected.append(seconds(start, end));
        EXPECT_EQ(withCuts(c.cuts).keptRanges(seconds(c.start, c.end)), expected) << c.name;
    }
}

TEST(ProjectTiming, SectionRatesAreClampedAndTheLaterSectionWins)
{
    const double inf = std::numeric_limits<double>::infinity();
    const EditingProject project = withSpeed({{0, 10, 8, {}},
                                              {10, 20, 0.1, {}},
                                              {20, 30, std::nan(""), {}},
                                              {30, 40, 0, {}},
                                              {40, 50, -2, {}},
                                              {50, 60, inf, {}},
                                              {5, 15, 3, {}}},
                                             false);
    const std::pair<double, double> cases[] = {{1, 4},   {12, 3},     {16, 0.25}, {25, 1},  {35, 0.25},
                                               {45, 0.25}, {55, 1}, {60, 1}, {-1, 1}};
    for (const auto& [at, rate] : cases)
        EXPECT_EQ(project.sectionRate(at), rate) << at;
    EXPECT_EQ(EditingProject().sectionRate(3), 1);
}

TEST(ProjectTiming, SpeedBoundariesAreDistinctFiniteAndSorted)
{
    const EditingProject project =
        withSpeed({{10, 20, 2, {}}, {0, 10, 1, {}}, {std::nan(""), std::numeric_limits<double>::infinity(), 2, {}}},
                  false);
    EXPECT_EQ(project.speedBoundaries(), (QList<double>{0, 10, 20}));
}

TEST(ProjectTiming, OneTransitionBlendsFastIntoNormal)
{
    const auto transitions = fastThenNormal(true).tempoTransitions();
    ASSERT_EQ(transitions.size(), 1);
    EXPECT_DOUBLE_EQ(transitions[0].start, 9.6);
    EXPECT_DOUBLE_EQ(transitions[0].end, 10.4);
    EXPECT_EQ(transitions[0].from, 2);
    EXPECT_EQ(transitions[0].to, 1);
    EXPECT_DOUBLE_EQ(transitions[0].stepLength(), 0.8 / 24);

    EXPECT_TRUE(fastThenNormal(false).tempoTransitions().isEmpty());
    EditingProject unset = fastThenNormal(true);
    unset.smoothSpeed.reset();
    EXPECT_TRUE(unset.tempoTransitions().isEmpty());
}

TEST(ProjectTiming, TransitionsNeedRoomAndARealChange)
{
    struct Case {
        const char* name;
        QList<SpeedSection> sections;
        qsizetype count;
    };
    const Case cases[] = {
        {"boundaries 0.06 s apart", {{0, 10, 2, {}}, {10, 10.06, 1, {}}}, 0},
        {"boundaries 0.08 s apart", {{0, 10, 2, {}}, {10, 10.08, 1, {}}}, 1},
        {"rates 0.001 apart", {{0, 10, 1.001, {}}, {10, 20, 1, {}}}, 0},
        {"rates 0.0011 apart", {{0, 10, 1.0011, {}}, {10, 20, 1, {}}}, 1},
        {"boundary at zero", {{0, 5, 2, {}}}, 1},
        {"boundaries below zero", {{-5, 5, 2, {}}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withSpeed(c.sections, true).tempoTransitions().size(), c.count) << c.name;

    // A lone section: the one after its end reaches 0.4 s, towards b + 1.
    const auto lone = withSpeed({{1, 5, 2, {}}}, true).tempoTransitions();
    ASSERT_EQ(lone.size(), 2);
    EXPECT_DOUBLE_EQ(lone[0].start, 0.6);
    EXPECT_DOUBLE_EQ(lone[1].end, 5.4);
    EXPECT_EQ(lone[1].from, 2);
    EXPECT_EQ(lone[1].to, 1);
}

TEST(ProjectTiming, TransitionStepsPlayTheSmoothStepOfTheirMiddle)
{
    const EditingProject::TempoTransition transition{9.6, 10.4, 2, 1};
    EXPECT_NEAR(transition.rate(9.6), 1.99872, 1e-5);
    EXPECT_NEAR(transition.rate(9.6 + 11.5 * 0.8 / 24), 1.53123, 1e-5);
    EXPECT_NEAR(transition.rate(9.6 + 12.5 * 0.8 / 24), 1.46877, 1e-5);
    EXPECT_NEAR(transition.rate(10.3999), 1.00128, 1e-5);
    // Outside its span the step index is clamped.
    EXPECT_EQ(transition.rate(20), transition.rate(10.3999));
    EXPECT_EQ(transition.rate(0), transition.rate(9.6));
}

TEST(ProjectTiming, PlaybackRateUsesTheGivenTransitions)
{
    const EditingProject project = fastThenNormal(true);
    EXPECT_EQ(project.playbackRate(5), 2);
    const double step11 = 9.6 + 11.5 * 0.8 / 24;
    EXPECT_NEAR(project.playbackRate(step11), 1.53123, 1e-5);
    EXPECT_EQ(project.playbackRate(step11, {}), 2); // an empty list is used as it is
    EXPECT_EQ(project.playbackRate(10.1, {}), 1);
    EXPECT_EQ(project.playbackRate(10.1, project.tempoTransitions()), project.playbackRate(10.1));
}

TEST(ProjectTiming, VideoSegmentsOfHardAndSmoothSpeedChanges)
{
    const MediaTimeRange range = seconds(0, 20);
    EXPECT_EQ(fastThenNormal(false).videoSegments(range),
              (QList<EditingProject::VideoSegment>{{seconds(0, 10), 2}, {seconds(10, 20), 1}}));

    const auto segments = fastThenNormal(true).videoSegments(range);
    ASSERT_EQ(segments.size(), 26);
    EXPECT_EQ(segments.first(), (EditingProject::VideoSegment{seconds(0, 9.6), 2}));
    EXPECT_EQ(segments.last(), (EditingProject::VideoSegment{seconds(10.4, 20), 1}));
    for (int k = 0; k < 24; ++k) {
        const auto& step = segments[k + 1];
        EXPECT_EQ(step.source.duration, MediaTime(2000, 60000)) << k;
        EXPECT_LT(step.rate, segments[k].rate) << k;
    }
    EXPECT_NEAR(segments[1].rate, 1.99872, 1e-5);
    EXPECT_NEAR(segments[12].rate, 1.53123, 1e-5);
    EXPECT_NEAR(segments[13].rate, 1.46877, 1e-5);
    EXPECT_NEAR(segments[24].rate, 1.00128, 1e-5);
}

TEST(ProjectTiming, VideoSegmentsFollowKeptRanges)
{
    EXPECT_EQ(EditingProject().videoSegments(seconds(2, 7)),
              (QList<EditingProject::VideoSegment>{{seconds(2, 7), 1}}));
    EXPECT_TRUE(EditingProject().videoSegments(seconds(0, 0.005)).isEmpty());

    // A cut shortens a section; a section's bound splits a kept range even
    // where the rate stays the same.
    EditingProject project = withCuts({{3, 5}});
    project.speed = QList<SpeedSection>{{2, 4, 2, {}}, {std::nan(""), 6, 3, {}}};
    EXPECT_EQ(project.videoSegments(seconds(0, 8)),
              (QList<EditingProject::VideoSegment>{
                  {seconds(0, 2), 1}, {seconds(2, 3), 2}, {seconds(5, 6), 1}, {seconds(6, 8), 1}}));
}
