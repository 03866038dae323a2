#include "audio/workshop/core/WorkshopTrack.h"

#include "support/media/MediaFixtures.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

std::optional<media::MediaInfo> probed(const QString& path)
{
    try {
        return media::FFmpegProber().probe(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QStringList titles(const QList<WorkshopTrack>& tracks)
{
    QStringList list;
    for (const WorkshopTrack& track : tracks)
        list << track.id + QStringLiteral(" ") + track.title;
    return list;
}

TEST(WorkshopTrack, MovieTracksAreNamedByCountAndMicrophone)
{
    const QString two = test::fixturePath(test::Fixture::twoAudioTracks);
    const QString one = test::fixturePath(test::Fixture::barcode60);
    struct Case {
        QString movie;
        std::optional<int64_t> microphone;
        QStringList expected;
    };
    const QList<Case> cases{
        {one, std::nullopt, {"recording-0 Tonspur 1"}},
        {one, 0, {"recording-0 Mikrofon"}},
        {two, std::nullopt, {"recording-0 Systemton 1", "recording-1 Systemton 2"}},
        {two, 1, {"recording-0 Systemton 1", "recording-1 Mikrofon"}},
        {test::fixturePath(test::Fixture::notAMovie), 0, {}},
    };
    for (const Case& c : cases) {
        EditingProject project;
        project.microphoneTrack = c.microphone;
        const QList<WorkshopTrack> tracks = workshopTracks(c.movie, probed(c.movie), project);
        EXPECT_EQ(titles(tracks), c.expected) << c.movie.toStdString();
        for (const WorkshopTrack& track : tracks) {
            EXPECT_EQ(track.source.file, c.movie);
            EXPECT_EQ(track.source.key, track.id);
            EXPECT_GE(track.offset, 0); // AAC priming starts before zero
            ASSERT_TRUE(track.length.has_value());
            EXPECT_NEAR(*track.length, c.movie == one ? 5 : 2, 0.1);
            EXPECT_FALSE(track.repeats);
        }
    }
}

TEST(WorkshopTrack, VoiceoverClipsThenTheRepeatingMusicFollowTheMovie)
{
    const QString movie = QStringLiteral("/projects/Demo/recording.mp4");
    EditingProject project;
    const auto clip = [](const char* id, const char* audio, double start, double trimStart, double length) {
        return VoiceoverClip{.id = *Uuid::fromString(std::string_view(id)),
                             .audioID = *Uuid::fromString(std::string_view(audio)),
                             .start = start,
                             .trimStart = trimStart,
                             .length = length,
                             .duration = trimStart + length};
    };
    project.voiceovers = QList<VoiceoverClip>{
        clip("AB120000-0000-4000-8000-000000000001", "C1000000-0000-4000-8000-000000000001", 3, 0.5, 2),
        clip("CD340000-0000-4000-8000-000000000002", "C3000000-0000-4000-8000-000000000003", 7, 0, 1.5),
    };
    BackgroundMusic music;
    music.filename = QStringLiteral("music-1.m4a");
    project.music = music;
    const QList<WorkshopTrack> tracks = workshopTracks(movie, std::nullopt, project);
    EXPECT_EQ(titles(tracks),
              (QStringList{"voiceover-ab120000-0000-4000-8000-000000000001 Sprachkommentar 1",
                           "voiceover-cd340000-0000-4000-8000-000000000002 Sprachkommentar 2", "music Musik"}));
    ASSERT_EQ(tracks.size(), 3);
    EXPECT_EQ(tracks[0].offset, 3);
    EXPECT_EQ(tracks[0].materialStart, 0.5);
    EXPECT_EQ(tracks[0].length, 2.0);
    EXPECT_EQ(tracks[0].source.file, "/projects/Demo/recording.voiceover/C1000000-0000-4000-8000-000000000001.caf");
    EXPECT_EQ(tracks[1].length, 1.5);
    EXPECT_EQ(tracks[2].source.file, "/projects/Demo/music-1.m4a");
    EXPECT_TRUE(tracks[2].repeats);
    EXPECT_FALSE(tracks[2].length.has_value());

    // A name that would reach outside the folder gives no music lane.
    project.music->filename = QStringLiteral("../elsewhere.m4a");
    EXPECT_EQ(workshopTracks(movie, std::nullopt, project).size(), 2);
}

TEST(WorkshopTrack, TimingTakesTheClampedSyncOffsetAndFallsBackToTheOutputLength)
{
    const CursorTiming timeline({}, MediaTimeRange());
    WorkshopTrack track;
    track.offset = 1;
    track.materialStart = 0.25;
    struct Case {
        double sync;
        double offset;
    };
    for (const Case c : {Case{500, 1.5}, Case{5000, 3}, Case{-5000, -1}, Case{0, 1}}) {
        const AudioWorkshopTiming timing = track.timing(timeline, nullptr, c.sync);
        EXPECT_DOUBLE_EQ(timing.offset, c.offset) << c.sync;
        EXPECT_EQ(timing.materialStart, 0.25);
        EXPECT_EQ(timing.length, timeline.duration());
    }
    track.length = 4;
    EXPECT_EQ(track.timing(timeline, nullptr, 0).length, 4);
}

} // namespace
} // namespace vido
