#include "render/effects/ClickTrackMix.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::ClickTrackMix;

namespace {

CursorTiming plain(double duration)
{
    return CursorTiming({{MediaTime::zero(), MediaTimeRange::fromSeconds(0, duration), 1}},
                        MediaTimeRange::fromSeconds(0, duration));
}

// The whole track rendered in blocks.
std::vector<float> mix(std::vector<float> sound, QList<OutputClick::Hit> hits, int64_t frames, float gain = 1)
{
    Mixer mixer(std::move(sound), std::move(hits), gain);
    std::vector<float> track(static_cast<size_t>(frames), 0.0f);
    for (int64_t first = 0; first < frames; first += blockFrames)
        mixer.render(first, std::span(track).subspan(size_t(first), size_t(std::min<int64_t>(frames - first, blockFrames))));
    return track;
}

std::pair<int64_t, int64_t> soundingFrames(const std::vector<float>& track)
{
    int64_t first = -1, last = -1;
    for (size_t i = 0; i < track.size(); ++i)
        if (track[i] != 0) {
            if (first < 0)
                first = int64_t(i);
            last = int64_t(i);
        }
    return {first, last};
}

RecordedClick click(double seconds)
{
    return {seconds, 0.5, 0.5, std::nullopt};
}

} // namespace

TEST(ClickTrackMix, HitStartsAtItsFrameAndLastsByItsPitch)
{
    const auto track = mix(std::vector<float>(4000, 0.5f), {{0.5, 1.03, 0}}, 48000);
    EXPECT_EQ(soundingFrames(track), (std::pair<int64_t, int64_t>(24000, 24000 + 3882 - 1)));
    EXPECT_FLOAT_EQ(track[24100], 0.5f);
}

TEST(ClickTrackMix, InterpolatesAndAppliesGainAndLevel)
{
    // A ramp at pitch 0.5 reads half-way points; −6.0206 dB halves the gain of 2.
    const auto track = mix({0, 1, 2, 3}, {{0, 0.5, -6.0206}}, 16, 2);
    const std::vector<float> expected{0, 0.5f, 1, 1.5f, 2, 2.5f, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(track[i], expected[i], 1e-4) << i;
}

TEST(ClickTrackMix, OverlappingHitsAddUp)
{
    const auto track = mix(std::vector<float>(2000, 0.25f), {{0.1, 1, 0}, {0.11, 1, 0}}, 24000);
    EXPECT_FLOAT_EQ(track[4800 + 100], 0.25f);
    EXPECT_FLOAT_EQ(track[5280 + 100], 0.5f);
}

TEST(ClickTrackMix, SoundCarriesAcrossBlocksToItsEnd)
{
    // 0.5 s of sound from just before a block boundary spans four blocks, far
    // beyond the 0.09 s after which earlier blocks dropped it.
    const int64_t start = blockFrames - 2;
    const auto track = mix(std::vector<float>(24001, 1.0f), {{double(start) / sampleRate, 1, 0}}, 96000);
    EXPECT_EQ(soundingFrames(track), (std::pair<int64_t, int64_t>(start, start + 24000 - 1)));
}

TEST(ClickTrackMix, TrackIsCutAtItsEnd)
{
    EXPECT_EQ(frameCount(1.00001), 48001);
    EXPECT_EQ(frameCount(0), 0);
    const auto track = mix(std::vector<float>(4000, 1.0f), {{0.99, 1, 0}}, frameCount(1));
    EXPECT_EQ(track.size(), 48000u);
    EXPECT_EQ(soundingFrames(track).second, 47999);
}

TEST(ClickTrackMix, VolumeIsLimited)
{
    const QList<std::pair<std::optional<double>, double>> cases{
        {std::nullopt, -12}, {10, 6}, {6, 6}, {-40, -30}, {-3, -3}};
    for (const auto& [volume, decibels] : cases) {
        PointerStyle style;
        style.clickVolume = volume;
        EXPECT_NEAR(baseGain(style), std::pow(10.0, decibels / 20), 1e-6) << decibels;
    }
}

TEST(ClickTrackMix, LoopingTailDropsItsClicks)
{
    struct Case {
        double duration;
        std::optional<double> loop;
        double click;
        bool heard;
    };
    // 10 s at 30 fps: the last frame starts at 299/30 s, a 1 s loop at 8.9667 s.
    const QList<Case> cases{
        {10, 1, 8.96, true},   {10, 1, 8.97, false}, {10, std::nullopt, 9.9, true},
        {2.5, 1, 2.4, true},   {10, 0.1, 9.5, true}, {10, 0.1, 9.6, false},
        {10, 5, 7.9, true},    {10, 5, 7.97, false},
    };
    for (const Case& c : cases) {
        PointerStyle style;
        if (c.loop)
            style.loop = PointerStyle::CursorLoop{*c.loop, false};
        const auto hits = audibleHits(style, {click(1), click(c.click)}, plain(c.duration), 1.0 / 30);
        EXPECT_EQ(hits.size(), c.heard ? 2 : 1) << c.duration << " " << c.click;
    }
}

TEST(ClickTrackMix, ClicksInCutsAreNotHeard)
{
    const CursorTiming timing({{MediaTime::zero(), MediaTimeRange::fromSeconds(0, 2), 1}},
                              MediaTimeRange::fromSeconds(0, 2));
    EXPECT_TRUE(audibleHits({}, {click(3)}, timing, 1.0 / 60).isEmpty());
    EXPECT_TRUE(audibleHits({}, {}, timing, 1.0 / 60).isEmpty());
}
