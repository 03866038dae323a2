#include "export/ExportRequest.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(ExportResult, ChaptersOfTheExportedRange)
{
    ExportResult result;
    result.range = MediaTimeRange::fromSeconds(0, 90);
    EXPECT_EQ(result.chapters(), QString());

    QList<TranscriptWord> words;
    ChapterDocument chapters;
    const QStringList titles{"Start", "Mitte", "Ende"};
    for (int i = 0; i < 3; ++i) {
        words.append(TranscriptWord::recognized(QStringLiteral("w"), {20.0 * i + 5, 20.0 * i + 6}, 1));
        chapters.markers.append({Uuid::create(), words.last().id, titles[i]});
    }
    result.project.transcript = words;
    result.project.chapters = chapters;
    EXPECT_EQ(result.chapters(), "0:00 Start\n0:25 Mitte\n0:45 Ende\n");
    // Cut short to 40 s of output the list has too few chapters.
    result.range = MediaTimeRange::fromSeconds(0, 40);
    EXPECT_EQ(result.chapters(), QString());
}

TEST(ExportResult, AGuideFromStoredRowsElseFromRecordedSteps)
{
    ExportResult result;
    EXPECT_FALSE(result.hasGuide());
    result.project.steps = StepDocument();
    EXPECT_FALSE(result.hasGuide());
    result.project.steps->steps.append(RecordedStep());
    EXPECT_TRUE(result.hasGuide());
    // A stored guide decides alone.
    result.project.guide = GuideDocument();
    EXPECT_FALSE(result.hasGuide());
    result.project.guide = GuideDocument{.rows = {GuideRow()}};
    result.project.steps.reset();
    EXPECT_TRUE(result.hasGuide());
}
