#include "composition/playback/SoundFeed.h"

#include "composition/AudioReader.h"
#include "composition/EditorVideo.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vido::test {
namespace {

constexpr int outputRate = 48000;

// A 1.5 kHz tone of 4 s, stereo, as the player reads it.
std::shared_ptr<AudioReader> toneReader()
{
    const QString path = scratchFolder() + QStringLiteral("/feed-tone.wav");
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=1500:sample_rate=48000:duration=4,pan=stereo|c0=c0|c1=c0",
                   path});
    const MediaAsset asset{media::FFmpegProber().probe(path), nullptr};
    return std::make_shared<AudioReader>(
        EditorVideo::RenderPlan{asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
        AudioReader::Options{.realTime = true});
}

// `seconds` of sound taken in the sound server's portions, the rate set
// before each from the seconds made so far.
std::vector<float> take(SoundFeed& feed, double seconds, const std::function<double(double)>& rateAt)
{
    constexpr int64_t portion = 1024;
    std::vector<float> sound;
    for (int64_t made = 0; made < int64_t(seconds * outputRate); made += portion) {
        feed.setRate(rateAt(double(made) / outputRate));
        sound.resize(sound.size() + portion * 2);
        feed(sound.data() + sound.size() - portion * 2, portion);
    }
    return sound;
}

// The item time heard follows the rate the heard sound was made at: a
// change counts only from the sound made after it.
TEST(SoundFeed, ARateCountsFromTheSoundMadeAtIt)
{
    SoundFeed feed(toneReader(), 0.5, 1);
    take(feed, 0.5, [](double) { return 1.0; });
    const double changedAt = feed.madeSeconds() - 0.5; // heard seconds of the sound made at 1
    const std::vector<float> doubled = take(feed, 1.0, [](double) { return 2.0; });
    EXPECT_NEAR(feed.itemSecondsAt(0.25), 0.75, 1e-9);
    EXPECT_NEAR(feed.itemSecondsAt(changedAt), 0.5 + changedAt, 1e-9);
    const double later = feed.itemSecondsAt(changedAt + 0.4);
    EXPECT_NEAR(later, 0.5 + changedAt + 0.8, 1e-9);
    EXPECT_NEAR(feed.madeSeconds(), 0.5 + changedAt + 2.0 * double(doubled.size() / 2) / outputRate, 1e-9);
    // The pitch is kept, not doubled.
    const std::vector<float> steady(doubled.begin() + outputRate / 4 * 2, doubled.end());
    const auto share = [&](double frequency) {
        return tonePower(steady.data(), steady.size() / 2, 2, frequency, outputRate);
    };
    EXPECT_GT(share(1500), 10 * share(3000));
    EXPECT_GT(share(1500), 10 * share(750));
}

// Speed ramps from 1 to 2 and back change the rate in small steps inside
// the running stretcher: the tone goes on without a gap or a click.
TEST(SoundFeed, ASpeedRampPlaysTheToneWithoutABreak)
{
    SoundFeed feed(toneReader(), 0.2, 1);
    const auto ramp = [](double t) {
        const double up = std::clamp((t - 0.3) / 0.4, 0.0, 1.0);
        const double down = std::clamp((t - 1.0) / 0.4, 0.0, 1.0);
        return 1 + up - down;
    };
    const std::vector<float> sound = take(feed, 1.6, ramp);
    // From a quarter second in, when the stretcher's window is full.
    const std::vector<float> steady(sound.begin() + outputRate / 4 * 2, sound.end());
    const size_t frames = steady.size() / 2;
    const auto level = [&](size_t at, size_t count) {
        return 2 * std::sqrt(tonePower(steady.data() + at * 2, count, 2, 1500, outputRate)) / double(count);
    };
    // The tone's level in windows of ten of its periods: stretching moves its
    // phase, so only short windows see it whole.
    constexpr size_t window = 320;
    std::vector<double> levels;
    for (size_t at = 0; at + window <= frames; at += window / 2)
        levels.push_back(level(at, window));
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double tone = sorted[sorted.size() / 2];
    ASSERT_GT(tone, 0.05);
    // A sine moves at most A·2π·f/48000 from one sample to the next.
    const double ownStep = tone * 1500 * 2 * M_PI / outputRate;
    for (size_t w = 0; w < levels.size(); ++w)
        EXPECT_GE(levels[w], 0.5 * tone) << "the tone stops at " << double(w * window / 2) / outputRate << " s";
    for (size_t i = 1; i < frames; ++i)
        ASSERT_LE(std::abs(steady[i * 2] - steady[i * 2 - 2]), 1.3 * ownStep)
            << "a click at " << double(i) / outputRate << " s";
}

} // namespace
} // namespace vido::test
