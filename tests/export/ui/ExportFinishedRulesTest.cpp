#include "export/ui/ExportFinishedRules.h"

#include "export/VariantProject.h"
#include "ui/theme/ByteCountText.h"

#include <gtest/gtest.h>

namespace vido {
// Named, so its using-directive stays with this file in a batch of sources.
namespace ExportFinishedRulesTest {

using namespace ExportFinishedRules;

AudioTrackEdits limitedEdits(std::optional<bool> limited)
{
    AudioTrackEdits edits;
    edits.normalizationLimited = limited;
    return edits;
}

EditingProject withTracks(std::optional<bool> first, std::optional<bool> second)
{
    EditingProject project;
    project.audioEdits = AudioEdits({{AudioEdits::recordingTrackKey(0), limitedEdits(first)},
                                     {AudioEdits::recordingTrackKey(1), limitedEdits(second)}});
    return project;
}

ExportResult result(const QString& file, EditingProject project = {}, std::optional<AudioFileExport> audio = {})
{
    ExportResult made;
    made.id = Uuid::create();
    made.file = file;
    made.source = QStringLiteral("/videos/Demo.btlive/recording.mp4");
    made.project = std::move(project);
    made.audio = std::move(audio);
    return made;
}

AudioFileExport stem(const QString& key)
{
    AudioFileExport audio;
    audio.stem = key;
    return audio;
}

TEST(ExportFinishedRules, QuietWarningFollowsTheFirstRuleThatApplies)
{
    struct Case {
        const char* name;
        ExportResult result;
        bool normalizationLimited;
        bool shown;
    };
    const QString second = AudioEdits::recordingTrackKey(1);
    const QString first = AudioEdits::recordingTrackKey(0);
    const QList<Case> cases{
        {"result flag alone", result("a.mp4"), true, true},
        {"no audio edits", result("a.mp4"), false, false},
        {"tracks nil and true", result("a.mp4", withTracks(std::nullopt, true)), false, true},
        {"tracks nil and false", result("a.mp4", withTracks(std::nullopt, false)), false, false},
        {"stem not limited, another track is", result("a.wav", withTracks(false, true), stem(first)), false, false},
        {"stem limited", result("a.wav", withTracks(false, true), stem(second)), false, true},
        {"master audio export looks at every track", result("a.wav", withTracks(false, true), AudioFileExport()),
         false, true},
        {"result flag wins over an unlimited stem", result("a.wav", withTracks(false, false), stem(first)), true,
         true},
    };
    for (Case c : cases) {
        c.result.normalizationLimited = c.normalizationLimited;
        EXPECT_EQ(showsQuietWarning(c.result), c.shown) << c.name;
    }
}

TEST(ExportFinishedRules, FactsAreResolutionRateAndSizeInOrder)
{
    auto movie = [](QSize size, double rate, int rotation = 0) {
        media::MediaInfo info;
        media::TrackInfo video;
        video.kind = media::TrackKind::video;
        video.size = size;
        video.nominalFrameRate = rate;
        video.rotation = rotation;
        info.tracks = {video};
        return info;
    };
    media::MediaInfo audioOnly;
    media::TrackInfo sound;
    sound.kind = media::TrackKind::audio;
    audioOnly.tracks = {sound};
    struct Case {
        const char* name;
        std::optional<media::MediaInfo> info;
        std::optional<qint64> bytes;
        bool gif;
        QStringList parts;
    };
    const QList<Case> cases{
        {"movie", movie({1920, 1080}, 30), 12'345'678, false, {"1920 × 1080", "30 fps", "12,3 MB"}},
        {"29.97 reads 30", movie({1280, 720}, 30000.0 / 1001), 999, false, {"1280 × 720", "30 fps", "999 Byte"}},
        {"rate 0 leaves out fps", movie({640, 360}, 0), 0, false, {"640 × 360", "Null Byte"}},
        {"rotated shows upright", movie({1920, 1080}, 25, 90), 34'000, false, {"1080 × 1920", "25 fps", "34 KB"}},
        {"no video track", audioOnly, 1'500, false, {"2 KB"}},
        {"unreadable size", movie({1920, 1080}, 60), std::nullopt, false, {"1920 × 1080", "60 fps"}},
        {"unreadable movie", std::nullopt, 2'000'000, false, {"2,0 MB"}},
        {"GIF gives only its size", movie({480, 270}, 15), 1'250'000'000, true, {"1,25 GB"}},
        {"GIF without size", std::nullopt, std::nullopt, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(factParts(c.info, c.bytes, c.gif), c.parts) << c.name;
    EXPECT_EQ(details({"1920 × 1080", "30 fps", "12,3 MB"}), " · 1920 × 1080 · 30 fps · 12,3 MB");
    EXPECT_EQ(details({}), "");
    EXPECT_EQ(byteCountText(999'600), "1,0 MB");
}

TEST(ExportFinishedRules, FollowUpsAreOfferedInOrderWhenTheyCanProduceSomething)
{
    const QString open = QStringLiteral("/videos/Demo.btlive/recording.mp4");
    EditingProject withGuide;
    withGuide.steps = StepDocument();
    withGuide.steps->steps.append(RecordedStep());
    struct Case {
        const char* name;
        ExportResult result;
        FollowUpInputs inputs;
        QList<FollowUp> offered;
    };
    const QList<Case> cases{
        {"plain movie still open", result("/out/Demo_Original.mp4"), {open, false, false}, {FollowUp::vertical}},
        {"another recording opened meanwhile", result("/out/Demo_Original.mp4"), {"/other.mp4", true, false},
         {FollowUp::subtitles}},
        {"nothing open", result("/out/Demo_Original.mp4"), {std::nullopt, false, false}, {}},
        {"framed 9:16", result("/out/Demo_9x16.mp4", variantProject({}, ExportAspect::vertical)), {open, false, false},
         {}},
        {"framed 1:1", result("/out/Demo_1x1.mp4", variantProject({}, ExportAspect::square)), {open, false, false},
         {FollowUp::vertical}},
        {"GIF with a transcript", result("/out/Demo.gif"), {std::nullopt, true, false}, {FollowUp::subtitles}},
        {"guide needs its exporter", result("/out/Demo.mp4", withGuide), {std::nullopt, false, false}, {}},
        {"guide with exporter", result("/out/Demo.mp4", withGuide), {open, true, true},
         {FollowUp::vertical, FollowUp::subtitles, FollowUp::guide}},
        {"audio export never", result("/out/Demo.wav", withGuide, AudioFileExport()), {open, true, true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(followUps(c.result, c.inputs), c.offered) << c.name;
}

TEST(ExportFinishedRules, SavePanelProposalAndCaptionLayout)
{
    EXPECT_EQ(proposedPath("/out/Demo_Original.mp4", "srt"), "/out/Demo_Original.srt");
    EXPECT_EQ(proposedPath("/out/Demo_Original (2).mp4", "pdf"), "/out/Demo_Original (2).pdf");
    EXPECT_EQ(proposedPath("/out/Demo.v2.gif", "srt"), "/out/Demo.v2.srt");
    EXPECT_DOUBLE_EQ(captionAspect({}), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(captionAspect(variantProject({}, ExportAspect::vertical)), 9.0 / 16.0);
    EXPECT_DOUBLE_EQ(captionAspect(variantProject({}, ExportAspect::square)), 1.0);
    EXPECT_TRUE(isGif("/out/A.GIF"));
    EXPECT_FALSE(isGif("/out/A.gif.mp4"));
    EXPECT_EQ(heading(result("a.mp4")), "Dein Video ist fertig");
    EXPECT_EQ(heading(result("a.gif")), "Dein Video ist fertig");
    EXPECT_EQ(heading(result("a.wav", {}, AudioFileExport())), "Dein Tonexport ist fertig");
}

} // namespace ExportFinishedRulesTest
} // namespace vido
