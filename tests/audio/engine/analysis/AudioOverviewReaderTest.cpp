#include "audio/engine/analysis/AudioOverviewReader.h"
#include "base/Cancelled.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace vido {
namespace {

using namespace test;

// Levels of bins of 20 ms: `loud` where the pattern has '#', silence at '.'.
QList<float> levelsOf(const std::string& pattern, int binsPerCharacter)
{
    QList<float> levels;
    for (char c : pattern)
        for (int i = 0; i < binsPerCharacter; ++i)
            levels.append(c == '#' ? 0.1f : 0.001f);
    return levels;
}

TEST(AudioOverviewReader, BinsFollowTheDuration)
{
    struct Case {
        double duration;
        double interval;
        size_t bins;
    };
    for (const Case& c : {Case{60, 0.02, 3000}, Case{10800, 0.09, 120000}, Case{0, 0.02, 0}, Case{NAN, 0.02, 0},
                          Case{INFINITY, 0.02, 0}, Case{-1, 0.02, 0}}) {
        const auto bins = AudioOverviewReader::binsFor(c.duration);
        EXPECT_DOUBLE_EQ(bins.interval, c.interval) << c.duration;
        EXPECT_EQ(bins.peaks.size(), c.bins) << c.duration;
    }
}

TEST(AudioOverviewReader, AccumulateClampsAndSplitsAtBinEdges)
{
    auto bins = AudioOverviewReader::binsFor(0.06);
    // 100 Hz: two frames per 20 ms bin; the block starts 10 ms late.
    std::vector<float> left{2.0f, -0.5f, NAN, 0.25f, 0.5f, 7.0f};
    std::vector<float> right{0, 0, INFINITY, 0, 0, 0};
    const float* channels[] = {left.data(), right.data()};
    AudioOverviewReader::accumulate(bins, channels, 2, 6, 0.01, 100);
    ASSERT_TRUE(bins.found);
    // Frames at 10, 20 | 30, 40 | 50, 60 (past the end) ms.
    EXPECT_EQ(bins.peaks, (std::vector<float>{1, 0.5f, 0.5f}));
    EXPECT_EQ(bins.counts, (std::vector<int64_t>{2, 4, 4}));
    EXPECT_DOUBLE_EQ(bins.sums[0], 1.0);
    EXPECT_DOUBLE_EQ(bins.sums[1], 0.25);
    EXPECT_DOUBLE_EQ(bins.sums[2], 0.0625 + 0.25);
}

// `outer` characters, `count` times `inner`, `outer` characters.
std::string between(const std::string& outer, char inner, int count)
{
    std::string pattern = outer;
    pattern.append(size_t(count), inner);
    pattern.append(outer);
    return pattern;
}

TEST(AudioOverviewReader, Pauses)
{
    using Pause = AudioOverview::Pause;
    const auto pauses = [](const std::string& pattern) { return AudioOverviewReader::findPauses(levelsOf(pattern, 2), 0.02); };
    // One character is 40 ms: 20 quiet characters are 0.8 s, 19 and a half 0.78 s.
    const auto found = pauses(between("#", '.', 20));
    ASSERT_EQ(found.size(), 1);
    EXPECT_NEAR(found[0].start, 0.04 + 0.15, 1e-9);
    EXPECT_NEAR(found[0].end, 0.84 - 0.15, 1e-9);
    QList<float> shorter = levelsOf(between("#", '.', 20), 2);
    shorter[2] = 0.1f;
    EXPECT_TRUE(AudioOverviewReader::findPauses(shorter, 0.02).isEmpty());
    EXPECT_EQ(pauses(between(std::string(30, '.'), '#', 1)), QList<Pause>());
}

TEST(AudioOverviewReader, Activity)
{
    const auto spans = [](const QList<float>& levels) { return AudioOverviewReader::findActivity(levels, 0.02); };
    QList<float> levels(40, 0.0f);
    levels[0] = levels[14] = 0.0126f; // 0.28 s apart: one span
    levels[30] = 0.02f; // 0.32 s after: a new one, too short alone
    ASSERT_EQ(spans(levels), (QList<SpeechSpan>{{0, 0.3}}));
    levels[31] = levels[32] = 0.02f;
    const auto two = spans(levels);
    ASSERT_EQ(two.size(), 2);
    EXPECT_NEAR(two[1].start, 0.6, 1e-9);
    EXPECT_NEAR(two[1].end, 0.66, 1e-9);
    EXPECT_TRUE(spans(QList<float>{0, 0.5f, 0}).isEmpty());
}

// 2 s: the first track speaks loudly in the first second, the second quietly
// throughout; per bin the larger track's level wins, never their mix.
// (ffmpeg's sine source peaks at 1/8; the volumes make 0.9 and 0.1.)
QString twoTrackMovie()
{
    const QString path = scratchFolder() + "/overview-two-tracks.mkv";
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=1:sample_rate=48000,volume=7.2,apad=whole_dur=2", "-f", "lavfi",
                           "-i", "sine=f=1000:d=2:sample_rate=44100,volume=0.8", "-map", "0:a", "-map", "1:a", "-c:a",
                           "pcm_f32le", path}));
    return path;
}

TEST(AudioOverviewReader, ReadsEveryTrackOrOne)
{
    const QString movie = twoTrackMovie();
    const auto all = QCoro::waitFor(AudioOverviewReader::load(movie, std::nullopt, 2));
    ASSERT_EQ(all.levels.size(), 100);
    EXPECT_DOUBLE_EQ(all.interval, 0.02);
    EXPECT_NEAR(all.peaks[10], 0.9, 0.01);
    EXPECT_NEAR(all.levels[10], 0.9 / std::sqrt(2), 0.01);
    EXPECT_NEAR(all.peaks[80], 0.1, 0.01);
    EXPECT_NEAR(all.levels[80], 0.1 / std::sqrt(2), 0.01);
    EXPECT_EQ(all.activity, (QList<SpeechSpan>{{0, 2}}));

    const auto second = AudioOverviewReader::loadNow(movie, 1, 2);
    EXPECT_NEAR(second.peaks[10], 0.1, 0.01);
    EXPECT_EQ(AudioOverviewReader::loadNow(movie, 2, 2), AudioOverview());
    EXPECT_EQ(AudioOverviewReader::loadNow(movie, std::nullopt, NAN), AudioOverview());
}

TEST(AudioOverviewReader, NoSoundNoBins)
{
    const QString silentMovie = scratchFolder() + "/overview-no-audio.mp4";
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=64x64:d=1", "-c:v", "libx264", silentMovie}));
    EXPECT_EQ(AudioOverviewReader::loadNow(silentMovie, std::nullopt, 1), AudioOverview());
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(AudioOverviewReader::loadNow(twoTrackMovie(), std::nullopt, 2, stop.get_token()), Cancelled);
}

} // namespace
} // namespace vido
