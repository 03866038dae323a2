#include "base/Error.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::media;
using test::Fixture;

namespace {

struct Case {
    const char* name;
    Fixture fixture;
    int videoTracks;
    int audioTracks;
    QSize displaySize;
    int rotation;
    double rate;
    bool variable;
    double duration; // of the video track
};

// The cut fragmented movie with its first fragment claiming eighty million
// samples of the default size in a few bytes: the demuxer would index them
// all (2.6 GB).
QString claimingMillionsOfSamples()
{
    QFile in(test::fixturePath(Fixture::cutFragmented));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    const qsizetype run = bytes.indexOf("trun");
    if (run < 0)
        return {};
    // Version, then flags: only the data offset and the first sample's flags
    // stay, so no sample has fields of its own; then the count.
    bytes[run + 6] = 0;
    bytes[run + 7] = char(bytes[run + 7] & 0x05);
    const quint32 count = 80'000'000;
    for (int i = 0; i < 4; ++i)
        bytes[run + 8 + i] = char(count >> (24 - 8 * i));
    const QString path = test::scratchFolder() + "/claims.mp4";
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

TEST(MediaProber, DescribesTracks)
{
    const QList<Case> cases{
        {"60 fps with B-frames", Fixture::barcode60, 1, 1, {320, 180}, 0, 60, false, 5},
        {"variable rate", Fixture::variableRate, 1, 0, {320, 180}, 0, 20, true, 3},
        {"rotated", Fixture::rotated, 1, 0, {180, 320}, 270, 30, false, 1},
        {"two audio tracks", Fixture::twoAudioTracks, 1, 2, {320, 180}, 0, 30, false, 2},
    };
    const FFmpegProber prober;
    for (const Case& c : cases) {
        const MediaInfo info = prober.probe(test::fixturePath(c.fixture));
        EXPECT_EQ(info.count(TrackKind::video), c.videoTracks) << c.name;
        EXPECT_EQ(info.count(TrackKind::audio), c.audioTracks) << c.name;
        const auto video = info.track(TrackKind::video);
        ASSERT_TRUE(video) << c.name;
        EXPECT_EQ(video->codec, "h264") << c.name;
        EXPECT_EQ(video->displaySize(), c.displaySize) << c.name;
        EXPECT_EQ(video->rotation, c.rotation) << c.name;
        EXPECT_NEAR(video->nominalFrameRate, c.rate, c.rate * 0.02) << c.name;
        EXPECT_EQ(video->variableFrameRate, c.variable) << c.name;
        EXPECT_NEAR(video->duration, c.duration, 0.05) << c.name;
        EXPECT_GT(video->timeBaseDen, 0) << c.name;
        EXPECT_GE(info.duration, video->end() - 1e-9) << c.name;
    }
}

TEST(MediaProber, AudioTracksKeepTheirOwnFormat)
{
    const MediaInfo info = FFmpegProber().probe(test::fixturePath(Fixture::twoAudioTracks));
    const auto mono = info.track(TrackKind::audio, 0);
    const auto stereo = info.track(TrackKind::audio, 1);
    ASSERT_TRUE(mono && stereo);
    EXPECT_EQ(mono->codec, "aac");
    EXPECT_EQ(std::pair(mono->sampleRate, mono->channels), std::pair(44100, 1));
    EXPECT_EQ(std::pair(stereo->sampleRate, stereo->channels), std::pair(48000, 2));
    EXPECT_FALSE(info.track(TrackKind::audio, 2));
}

TEST(MediaProber, CutOffFileIsMeasuredFromItsPackets)
{
    const MediaInfo info = FFmpegProber().probe(test::fixturePath(Fixture::cutFragmented));
    const auto video = info.track(TrackKind::video);
    ASSERT_TRUE(video);
    // 4 s were written, about 70 % of the bytes are left.
    EXPECT_GT(video->duration, 1.5);
    EXPECT_LT(video->duration, 3.8);
    EXPECT_NEAR(video->duration, video->frameCount / 30.0, 1e-6);
    EXPECT_NEAR(video->nominalFrameRate, 30, 0.01);
    EXPECT_FALSE(video->variableFrameRate);
}

TEST(MediaProber, UnreadableFilesGiveTheGermanError)
{
    const QList<std::pair<QString, QString>> cases{
        {test::fixturePath(Fixture::notAMovie), "Die Mediendatei „garbage.mp4“ konnte nicht gelesen werden: "},
        {test::scratchFolder() + "/fehlt.mp4", "Die Mediendatei „fehlt.mp4“ konnte nicht gelesen werden: Die Datei oder der Ordner existiert nicht."},
        {claimingMillionsOfSamples(), "Die Mediendatei „claims.mp4“ konnte nicht gelesen werden: Das Format ist unbekannt oder die Datei ist beschädigt."},
    };
    for (const auto& [path, text] : cases) {
        try {
            FFmpegProber().probe(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().startsWith(text)) << error.message().toStdString();
        }
    }
}

TEST(MediaProber, StopTokenEndsTheRead)
{
    std::stop_source stop;
    stop.request_stop();
    try {
        FFmpegProber().probe(test::fixturePath(Fixture::cutFragmented), stop.get_token());
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().endsWith("Der Vorgang wurde abgebrochen.")) << error.message().toStdString();
    }
}
