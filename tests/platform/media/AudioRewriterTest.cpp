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
