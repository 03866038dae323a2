#include "audio/engine/cache/TrackAudioProcessor.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vido;

namespace {

using Buffer = TrackAudioProcessor::Buffer;

// Gains a processor applies to a block of ones (interleaved stereo).
std::vector<float> gains(TrackAudioProcessor& processor, int frames, double time)
{
    std::vector<float> samples(size_t(frames) * 2, 1.0f);
    const Buffer buffer{samples.data(), 2, int64_t(samples.size()) * 4};
    processor.process({&buffer, 1}, frames, time);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(samples[size_t(i) * 2]);
    return left;
}

TrackAudioProcessor prepared(bool voice, bool compress, QList<double> seams, bool second, TrackAudioProcessor::StreamFormat format = {})
{
    TrackAudioProcessor processor(voice, compress, std::move(seams), second);
    processor.prepare(format);
    return processor;
}

} // namespace

TEST(TrackAudioProcessor, SeamFadesCrossOverFifteenMilliseconds)
{
    // A block ending after the fade zone starts is faded from there on.
    auto first = prepared(false, false, {10.02}, false);
    const auto g = gains(first, 480, 10.0);
    EXPECT_EQ(g[0], 1.0f);
    EXPECT_EQ(g[239], 1.0f); // 10.004979 s, before 10.005
    EXPECT_NEAR(g[479], 1 - (10.0 + 479 / 48000.0 - 10.005) / 0.015, 1e-5);
    EXPECT_NEAR(g[479], 0.67, 0.01);
    // Ending at 10.0 s it is left alone; the second copy is silent before the seam.
    EXPECT_EQ(gains(first, 480, 9.99), std::vector<float>(480, 1.0f));
    auto second = prepared(false, false, {10.02}, true);
    EXPECT_EQ(gains(second, 480, 9.99), std::vector<float>(480, 0.0f));
    EXPECT_NEAR(gains(second, 480, 10.0)[479], 0.33, 0.01);
    EXPECT_EQ(gains(first, 480, 10.5), std::vector<float>(480, 0.0f));
    EXPECT_EQ(gains(second, 480, 10.5), std::vector<float>(480, 1.0f));
    // A time that is no number skips the fades.
    EXPECT_EQ(gains(second, 16, std::nan("")), std::vector<float>(16, 1.0f));

    // Two seams 10 ms apart: the first copy is already fading in for the second.
    struct Case {
        double time;
        float first;
    };
    auto a = prepared(false, false, {1.000, 1.010}, false);
    auto b = prepared(false, false, {1.000, 1.010}, true);
    for (const Case& c : {Case{0.995, 1.0f / 3}, Case{1.000, 1.0f / 3}, Case{1.010, 1.0f}, Case{1.02, 1.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(gains(a, 1, c.time)[0], c.first, 1e-4);
        EXPECT_NEAR(gains(b, 1, c.time)[0], c.time >= 1.010 ? 0.0f : 1 - c.first, 1e-4);
    }
    EXPECT_LT(gains(a, 1, 0.99999)[0], 0.01);
}

TEST(TrackAudioProcessor, VoiceShapingOnlyWhereAsked)
{
    // Off: compress alone changes nothing; a 16-bit stream is never touched.
    auto off = prepared(false, true, {}, false);
    EXPECT_EQ(gains(off, 64, 0), std::vector<float>(64, 1.0f));
    auto integer = prepared(true, true, {1.0}, true, {48000, true, false, 16});
    EXPECT_EQ(gains(integer, 64, 0.99), std::vector<float>(64, 1.0f));

    // Silence in, silence out.
    auto quiet = prepared(true, true, {}, false);
    std::vector<float> nothing(480, 0.0f);
    Buffer buffer{nothing.data(), 1, int64_t(nothing.size()) * 4};
    quiet.process({&buffer, 1}, 480, 0);
    EXPECT_EQ(nothing, std::vector<float>(480, 0.0f));

    // The gate opens on sound and closes towards 0.16 after it.
    auto voice = prepared(true, false, {}, false);
    std::vector<float> loud(4800, 0.0f);
    for (size_t i = 0; i < loud.size(); ++i)
        loud[i] = (i / 24) % 2 ? 0.5f : -0.5f; // 1 kHz square
    buffer = {loud.data(), 1, int64_t(loud.size()) * 4};
    voice.process({&buffer, 1}, int(loud.size()), 0);
    const float open = voice.channel(0).gain;
    EXPECT_GT(open, 0.9f);
    std::vector<float> silence(24000, 0.0f);
    buffer = {silence.data(), 1, int64_t(silence.size()) * 4};
    voice.process({&buffer, 1}, int(silence.size()), 0.1);
    EXPECT_LT(voice.channel(0).gain, open);
    EXPECT_GT(voice.channel(0).gain, 0.16f);
    voice.reset();
    EXPECT_EQ(voice.channel(0).gain, 0.16f);
    EXPECT_EQ(voice.channel(0).compressorGain, 1.0f);

    // Two mono buffers use states 0 and 1; a 34-channel buffer is left as it is.
    auto split = prepared(true, false, {}, false);
    std::vector<float> left(64, 0.5f), right(64, 0.0f);
    const Buffer two[2] = {{left.data(), 1, 256}, {right.data(), 1, 256}};
    split.process(two, 64, 0);
    EXPECT_NE(split.channel(0).peak, 0.0f);
    EXPECT_EQ(split.channel(1).peak, 0.0f);
    std::vector<float> wide(34 * 8, 0.5f);
    const Buffer many{wide.data(), 34, int64_t(wide.size()) * 4};
    auto fresh = prepared(true, true, {}, false);
    fresh.process({&many, 1}, 8, 0);
    EXPECT_EQ(wide, std::vector<float>(34 * 8, 0.5f));

    // The compressor keeps the output within ±0.98.
    auto compressing = prepared(true, true, {}, false);
    std::vector<float> hot(4800);
    for (size_t i = 0; i < hot.size(); ++i)
        hot[i] = (i / 24) % 2 ? 1.0f : -1.0f;
    buffer = {hot.data(), 1, int64_t(hot.size()) * 4};
    compressing.process({&buffer, 1}, int(hot.size()), 0);
    for (float x : hot)
        ASSERT_LE(std::abs(x), 0.98f);
}
