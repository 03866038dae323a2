#include "export/ui/AudioExportPlan.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace vido {
// Named, so its using-directive stays with this file in a batch of sources.
namespace AudioExportPlanTest {

using namespace AudioExportPlan;

struct Expected {
    QString file;
    std::optional<QString> stem;
};

TEST(AudioExportPlan, OneRequestPerFileOfTheScope)
{
    const QList<Track> tracks{{"recording-0", "Mikrofon"}, {"music", "Musik"}, {"recording-1", "A/B"}};
    struct Case {
        const char* name;
        QString scope;
        AudioFileExport::Format format;
        QList<Expected> files;
    };
    const QList<Case> cases{
        {"master", "master", AudioFileExport::Format::wav24, {{"Demo.wav", std::nullopt}}},
        {"every track in order", "all", AudioFileExport::Format::wav16,
         {{"Demo_Mikrofon.wav", "recording-0"}, {"Demo_Musik.wav", "music"}, {"Demo_A-B.wav", "recording-1"}}},
        {"one track as AAC", "music", AudioFileExport::Format::aac, {{"Demo_Musik.m4a", "music"}}},
        {"a slash in the title", "recording-1", AudioFileExport::Format::wav24, {{"Demo_A-B.wav", "recording-1"}}},
        {"a track no longer there", "recording-7", AudioFileExport::Format::wav24, {}},
    };
    Fixed fixed;
    fixed.baseName = "Demo";
    fixed.range = MediaTimeRange::fromSeconds(1, 3);
    for (const Case& c : cases) {
        Choices choices;
        choices.scope = c.scope;
        choices.format = c.format;
        const QList<ExportRequest> made = requests(fixed, choices, tracks, std::nullopt, "/out/F");
        ASSERT_EQ(made.size(), c.files.size()) << c.name;
        for (qsizetype i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].destination, "/out/F/" + c.files[i].file) << c.name;
            ASSERT_TRUE(made[i].audio) << c.name;
            EXPECT_EQ(made[i].audio->stem, c.files[i].stem) << c.name;
            EXPECT_EQ(made[i].audio->format, c.format) << c.name;
            EXPECT_EQ(made[i].audio->title, "Demo") << c.name;
            EXPECT_EQ(made[i].range, fixed.range) << c.name;
        }
    }
}

TEST(AudioExportPlan, RangesAndTheSelection)
{
    EXPECT_EQ(timeRange(Range::all, 10, 2, 8), MediaTimeRange::fromSeconds(0, 10));
    EXPECT_EQ(timeRange(Range::inOut, 10, 2, 8), MediaTimeRange::fromSeconds(2, 8));
    EXPECT_EQ(timeRange(Range::selection, 10, 2, 8), MediaTimeRange::fromSeconds(2, 8));
    EXPECT_EQ(timeRange(Range::all, 10, 2, 8).start.timescale(), 60000);

    const std::pair<double, double> selection{3, 4.5};
    Fixed fixed;
    fixed.baseName = "Demo";
    Choices choices;
    choices.scope = "all";
    choices.range = Range::selection;
    choices.effects = false;
    choices.normalize = true;
    choices.rate = 44100;
    const QList<ExportRequest> made = requests(fixed, choices, {{"a", "A"}, {"b", "B"}}, selection, "/out");
    ASSERT_EQ(made.size(), 2);
    for (const ExportRequest& request : made) {
        EXPECT_EQ(request.audio->outputSelection, selection);
        EXPECT_FALSE(request.audio->effects);
        EXPECT_TRUE(request.audio->normalize);
        EXPECT_EQ(request.audio->rate, 44100);
    }
    choices.range = Range::all;
    EXPECT_FALSE(requests(fixed, choices, {{"a", "A"}}, selection, "/out")[0].audio->outputSelection);
}

} // namespace AudioExportPlanTest
} // namespace vido
