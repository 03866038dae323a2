#include "render/timing/ProjectCursorTiming.h"
#include "model/SecondsRange.h"

#include <gtest/gtest.h>
#include <random>

using namespace vido;
using vido::test::seconds;

namespace {

EditingProject fastThenNormal(bool smooth)
{
    EditingProject project;
    project.speed = QList<SpeedSection>{{0, 10, 2, {}}, {10, 20, 1, {}}};
    project.smoothSpeed = smooth;
    return project;
}

EditingProject randomProject(std::mt19937& random)
{
    std::uniform_real_distribution<double> moment(0, 60);
    std::uniform_real_distribution<double> length(0, 3);
    const double rates[] = {0.25, 0.5, 1.5, 2, 4, 8, 0, -1, std::nan(""), 0.1};
    EditingProject project;
    project.cuts = QList<CutRange>{};
    for (int i = std::uniform_int_distribution(0, 8)(random); i > 0; --i) {
        const double start = moment(random);
        project.cuts->append({Uuid::create(), start, start + length(random)});
    }
    project.speed = QList<SpeedSection>{};
    for (int i = std::uniform_int_distribution(0, 6)(random); i > 0; --i) {
        const double start = moment(random);
        project.speed->append({start, start + 4 * length(random), rates[random() % std::size(rates)], {}});
    }
    project.smoothSpeed = random() % 2 == 0;
    return project;
}

} // namespace

TEST(ProjectCursorTiming, PlainRangeLastsAsLongAsItself)
{
    const CursorTiming timing = cursorTiming(EditingProject(), seconds(3, 8));
    ASSERT_EQ(timing.segments().size(), 1);
    EXPECT_EQ(timing.segments()[0], (EditorVideo::Segment{MediaTime::zero(), seconds(3, 8), 1}));
    EXPECT_EQ(timing.start(), 0);
    EXPECT_EQ(timing.duration(), 5);

    const CursorTiming sliver = cursorTiming(EditingProject(), seconds(3, 3.005));
    EXPECT_TRUE(sliver.segments().isEmpty());
    EXPECT_EQ(sliver.duration(), 0);
}

TEST(ProjectCursorTiming, SpeedSectionsShortenTheOutput)
{
    const CursorTiming hard = cursorTiming(fastThenNormal(false), seconds(0, 20));
    EXPECT_EQ(hard.duration(), 15);
    ASSERT_EQ(hard.segments().size(), 2);
    EXPECT_EQ(hard.segments()[1].at, MediaTime(5, 1));
    EXPECT_EQ(hard.outputTime(12, false), 7);
    EXPECT_EQ(hard.sourceTime(2.5), 5);

    const CursorTiming smooth = cursorTiming(fastThenNormal(true), seconds(0, 20));
    EXPECT_NEAR(smooth.duration(), 14.9647, 5e-5);
    EXPECT_EQ(smooth.segments()[1].at, MediaTime(48, 10));
}

// Over random projects the map is monotonic, exact at the segments' starts,
// and source → output → source returns where it began.
TEST(ProjectCursorTiming, RoundTripsOverRandomProjects)
{
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 300; ++round) {
        const EditingProject project = randomProject(random);
        const double start = 5 * unit(random);
        const MediaTimeRange range = seconds(start, start + 1 + 60 * unit(random));
        const CursorTiming timing = cursorTiming(project, range);
        const auto& segments = timing.segments();
        SCOPED_TRACE(round);

        // Pieces tile the kept ranges in order, at allowed rates.
        const QList<MediaTimeRange> kept = project.keptRanges(range);
        qsizetype keptIndex = 0;
        MediaTime expectedStart = kept.isEmpty() ? MediaTime() : kept[0].start;
        double output = 0;
        for (const EditorVideo::Segment& segment : segments) {
            ASSERT_LT(keptIndex, kept.size());
            EXPECT_EQ(segment.source.start, expectedStart);
            EXPECT_GT(segment.source.duration, MediaTime::zero());
            EXPECT_GE(segment.rate, 0.25);
            EXPECT_LE(segment.rate, 4);
            // Each output length is rounded to 1/120000 s.
            EXPECT_NEAR(segment.at.seconds(), output, 5e-6 * segments.size());
            output += segment.source.duration.seconds() / segment.rate;
            expectedStart = segment.source.end();
            if (expectedStart == kept[keptIndex].end() && ++keptIndex < kept.size())
                expectedStart = kept[keptIndex].start;
        }
        EXPECT_EQ(keptIndex, kept.size());
        EXPECT_NEAR(timing.duration(), output, 5e-6 * segments.size() + 1e-12);

        for (const EditorVideo::Segment& segment : segments) {
            EXPECT_EQ(timing.outputTime(segment.source.start.seconds(), false), segment.at.seconds());
            EXPECT_EQ(timing.sourceTime(segment.at.seconds()), segment.source.start.seconds());
        }

        double lastOutput = 0;
        double lastSource = -1;
        for (double t = range.start.seconds(); t < range.end().seconds(); t += 0.0137) {
            const double mapped = *timing.outputTime(t, true);
            EXPECT_GE(mapped, lastOutput - 5e-6); // within the rounding of output positions
            lastOutput = mapped;
            const double back = timing.sourceTime(t - range.start.seconds());
            EXPECT_GE(back, lastSource - 2e-5);
            lastSource = back;
        }
        for (const EditorVideo::Segment& segment : segments) {
            const double from = segment.source.start.seconds() + 1e-4;
            const double to = segment.source.end().seconds() - 1e-4;
            for (double t = from; t < to; t += (to - from) / 7) {
                const auto out = timing.outputTime(t, false);
                ASSERT_TRUE(out);
                EXPECT_NEAR(timing.sourceTime(*out), t, 1e-9);
            }
        }
    }
}
