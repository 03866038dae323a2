#include "platform/media/AudioRewriter.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

// The track as ffmpeg places it on the timeline: silence before it and in
// its gaps, overlaps dropped.
std::vector<float> placedTrack(const QString& movie, int index)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", movie, "-map", QString("0:a:%1").arg(index), "-af",
                            "aresample=async=1:min_comp=0.0001:min_hard_comp=0.0001:first_pts=0", "-ac", "1", "-f", "f32le", "-"});
    ffmpeg.waitForFinished(60000);
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    std::vector<float> samples(size_t(raw.size()) / 4);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
    return samples;
}

} // namespace

TEST(AudioRewriter, SoundKeepsItsTimesThroughGapsOverlapsAndALateStart)
{
    QTemporaryDir dir;
    const QString output = dir.filePath("rewritten.mp4");
    media::rewriteAudio(fixturePath(Fixture::gappedAudio), output, 1.0f, [] { return Error("nicht verfügbar"); });
    for (const int track : {0, 1}) {
        const std::vector<float> samples = placedTrack(output, track);
        const std::vector<double> beeps = beepTimes(samples.data(), samples.size(), 1, 48000, 0.25f);
        const QList<double> expected = gappedMarkers(track);
        ASSERT_EQ(beeps.size(), size_t(expected.size())) << track;
        for (size_t i = 0; i < beeps.size(); ++i)
            EXPECT_NEAR(beeps[i], expected[qsizetype(i)], 0.002) << "track " << track << ", beep " << i;
    }
}

TEST(AudioRewriter, AnOutputThatCannotBeWrittenIsAWriteError)
{
    QTemporaryDir dir;
    try {
        media::rewriteAudio(fixturePath(Fixture::twoAudioTracks), dir.filePath("fehlt/recording.mp4"), 2.0f,
                            [] { return Error("nicht verfügbar"); });
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  "Die Datei „recording.mp4“ konnte nicht geschrieben werden: Die Datei oder der Ordner existiert nicht.");
    }
}

// MP3 frames in the movie change from stereo to mono: the rewrite makes its
// converter afresh and keeps both seconds (it once read the mono frame's
// missing second plane).
TEST(AudioRewriter, FramesChangingChannelsKeepTheirSound)
{
    QTemporaryDir dir;
    const QString joined = joinedTonePieces(dir.filePath("joined.mp3"), {{2, 44100}, {1, 44100}});
    ASSERT_FALSE(joined.isEmpty());
    const QString movie = dir.filePath("movie.mp4");
    ASSERT_TRUE(runFfmpeg({"-i", joined, "-c", "copy", movie}));
    const QString output = dir.filePath("rewritten.mp4");
    media::rewriteAudio(movie, output, 1.0f, [] { return Error("nicht verfügbar"); });
    // At the track's own rate, 44.1 kHz.
    const std::vector<float> samples = placedTrack(output, 0);
    ASSERT_GE(samples.size(), size_t(2 * 44100));
    // Mono reaches the stereo encoder 3 dB down on each side.
    for (int tenth = 1; tenth < 19; ++tenth) {
        float level = 0;
        for (size_t i = size_t(tenth) * 4410; i < size_t(tenth + 1) * 4410; ++i)
            level = std::max(level, std::abs(samples[i]));
        EXPECT_GT(level, 0.3f) << tenth / 10.0 << " s";
    }
}

// Sound stamped five hours after a second of picture: refused at once, where
// it once wrote five hours of silence out of a file of a few kilobytes.
TEST(AudioRewriter, AGapPastTheTakesEndIsRefused)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("movie.mp4");
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc=s=160x90:r=10:d=1", "-f", "lavfi", "-i", "sine=sample_rate=48000:d=1",
                           "-af", "asetpts='PTS+gte(T,0.5)*18000/TB'", "-c:v", "libx264", "-c:a", "aac", movie}));
    try {
        media::rewriteAudio(movie, dir.filePath("rewritten.mp4"), 2.0f, [] { return Error("nicht verfügbar"); });
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Die Mediendatei „movie.mp4“ konnte nicht gelesen werden: "
                                   "Ihr Ton springt über das Ende der Aufnahme hinaus.");
    }
}
