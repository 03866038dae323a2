#include "base/Error.h"
#include "platform/media/AudioDecoder.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::media;
using test::Fixture;

namespace {

float peak(const std::vector<float>& samples, size_t from = 0)
{
    float p = 0;
    for (size_t i = from; i < samples.size(); ++i)
        p = std::max(p, std::abs(samples[i]));
    return p;
}

} // namespace

TEST(AudioDecoder, EveryTrackBecomes48kStereo)
{
    struct Case {
        const char* name;
        int track;
        float level;
    };
    const QList<Case> cases{{"44.1 kHz mono", 0, 0.5f}, {"48 kHz stereo", 1, 0.25f}};
    for (const Case& c : cases) {
        const auto decoder = openAudioDecoder(test::fixturePath(Fixture::twoAudioTracks), c.track);
        const std::vector<float> second = decoder->read(24000, 48000);
        ASSERT_EQ(second.size(), 96000u) << c.name;
        EXPECT_NEAR(peak(second), c.level, 0.03) << c.name;
        // Stereo coding keeps equal sides within its precision.
        for (size_t i = 0; i < second.size(); i += 2)
            ASSERT_NEAR(second[i], second[i + 1], 0.01) << c.name;
    }
}

TEST(AudioDecoder, SeeksAreSampleExact)
{
    const QString path = test::fixturePath(Fixture::twoAudioTracks);
    const std::vector<float> whole = openAudioDecoder(path, 1)->read(0, 96000);
    const auto decoder = openAudioDecoder(path, 1);
    // Backwards, forwards far, forwards near, odd offsets.
    for (const int64_t start : {60001, 12345, 77777, 77800, 3, 40000}) {
        const std::vector<float> piece = decoder->read(start, 1000);
        ASSERT_EQ(piece.size(), 2000u);
        float difference = 0;
        for (size_t i = 0; i < piece.size(); ++i)
            difference = std::max(difference, std::abs(piece[i] - whole[size_t(start) * 2 + i]));
        EXPECT_LT(difference, 1e-3) << start;
    }
}

TEST(AudioDecoder, SilenceOutsideTheTrack)
{
    const auto decoder = openAudioDecoder(test::fixturePath(Fixture::twoAudioTracks), 1);
    const std::vector<float> before = decoder->read(-480, 480);
    EXPECT_EQ(before.size(), 960u);
    EXPECT_EQ(peak(before), 0.0f);
    const std::vector<float> across = decoder->read(96000 - 480, 960);
    EXPECT_EQ(across.size(), 1920u);
    EXPECT_GT(peak(std::vector<float>(across.begin(), across.begin() + 400)), 0.1f);
    EXPECT_EQ(peak(across, 1200), 0.0f);
    EXPECT_TRUE(decoder->read(5, 0).empty());
}

TEST(AudioDecoder, MissingTrackIsAGermanError)
{
    try {
        openAudioDecoder(test::fixturePath(Fixture::variableRate));
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  "Die Mediendatei „variable.mp4“ konnte nicht gelesen werden: Die Datei enthält keine passende Tonspur.");
    }
}

TEST(AudioDecoder, SoundStaysAtItsTimesThroughGapsOverlapsAndALateStart)
{
    for (const int track : {0, 1}) {
        const std::vector<float> samples = openAudioDecoder(test::fixturePath(Fixture::gappedAudio), track)->read(0, 6 * 48000);
        const std::vector<double> beeps = test::beepTimes(samples.data(), samples.size() / 2, 2, 48000, 0.25f);
        const QList<double> expected = test::gappedMarkers(track);
        ASSERT_EQ(beeps.size(), size_t(expected.size())) << track;
        for (size_t i = 0; i < beeps.size(); ++i)
            EXPECT_NEAR(beeps[i], expected[qsizetype(i)], 0.002) << "track " << track << ", beep " << i;
    }
}

// A stream may change its channels or rate between frames, as MP3 pieces
// joined byte by byte do: each piece keeps its sound and its length, on both
// sides, whatever came before it (a converter made for two channels once
// read a mono frame's missing second plane).
TEST(AudioDecoder, FramesChangingChannelsOrRateMidStreamKeepTheirSound)
{
    struct Case {
        const char* name;
        QList<test::TonePiece> pieces;
    };
    const QList<Case> cases{{"stereo, then mono", {{2, 44100}, {1, 44100}}},
                            {"mono, then stereo", {{1, 44100}, {2, 44100}}},
                            {"44.1 kHz, then 22.05 kHz", {{2, 44100}, {2, 22050}}}};
    const QString folder = test::freshScratchFolder(QStringLiteral("changing-audio"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = test::joinedTonePieces(folder + QStringLiteral("/joined.mp3"), c.pieces);
        ASSERT_FALSE(path.isEmpty());
        const std::vector<float> samples = openAudioDecoder(path)->read(0, 3 * 48000);
        // Each tenth of a second from 0.1 s to 1.9 s sounds on both sides;
        // after 2.3 s (the encoder's delay and padding) all is still.
        for (int tenth = 1; tenth < 19; ++tenth)
            for (const size_t side : {0u, 1u}) {
                float level = 0;
                for (size_t i = size_t(tenth) * 4800; i < size_t(tenth + 1) * 4800; ++i)
                    level = std::max(level, std::abs(samples[i * 2 + side]));
                EXPECT_NEAR(level, 0.5f, 0.06f) << tenth / 10.0 << " s, side " << side;
            }
        EXPECT_LT(peak(samples, 2 * size_t(2.3 * 48000)), 0.01f);
    }
}
