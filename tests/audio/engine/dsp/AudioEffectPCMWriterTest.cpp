#include "audio/engine/dsp/AudioEffectPCMWriter.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "Signals.h"

using namespace vido;
using namespace vido::test;

namespace {

// A ramp makes every frame's origin readable: sample i of the source is i + 1.
Planar ramp(int channels, size_t frames)
{
    Planar p(channels, frames);
    for (auto& c : p.channels) {
        for (size_t i = 0; i < frames; ++i)
            c[i] = float(i + 1);
    }
    return p;
}

Planar render(const Planar& source, const QList<AudioEffect>& effects, std::optional<AudioEditDSP> automation, std::optional<int64_t> length,
              double syncMs, std::vector<int> blocks = {32768}, QList<AudioSpectralRegion> regions = {})
{
    const int channels = static_cast<int>(source.channels.size());
    MemorySink sink(channels);
    AudioEffectPCMWriter writer(sink, {channels, 48000}, effects, std::move(automation), regions, length, syncMs);
    size_t pos = 0, k = 0;
    while (pos < source.frames()) {
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(blocks[k++ % blocks.size()]), source.frames() - pos));
        AudioBuffer buffer(channels, n);
        buffer.frameLength = n;
        for (int c = 0; c < channels; ++c)
            std::copy_n(source.channels[static_cast<size_t>(c)].begin() + long(pos), n, buffer.channel(c));
        writer.write(buffer);
        EXPECT_EQ(buffer.frameLength, n);
        pos += static_cast<size_t>(n);
    }
    writer.finish();
    return sink.data;
}

AudioEffect quietLimiter()
{
    // A limiter that never acts on the ramp's first frames would still
    // delay: its ceiling is far above them only at 0 dB, so keep samples small.
    return AudioEffect(LimiterEffect{});
}

} // namespace

TEST(AudioEffectPCMWriter, SyncAndLengthTable)
{
    struct Case {
        const char* name;
        size_t frames;
        std::optional<int64_t> length;
        double syncMs;
        size_t silenceBefore;
        size_t firstSource; // 0-based source frame that follows the leading silence
        size_t written;
        size_t silenceAfter;
    };
    const Case cases[] = {
        {"no sync", 96000, 96000, 0, 0, 0, 96000, 0},
        {"delayed, length known", 96000, 96000, 100, 4800, 0, 96000, 0},
        {"delayed, length unknown", 96000, std::nullopt, 100, 4800, 0, 100800, 0},
        {"advanced", 96000, 96000, -100, 0, 4800, 96000, 4800},
        {"source shorter than the advance", 3000, 3000, -100, 0, 0, 3000, 3000},
        {"halves round away from zero", 1000, 1000, -0.03125, 0, 2, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = ramp(1, c.frames);
        const auto out = render(source, {}, std::nullopt, c.length, c.syncMs, {10000, 1234});
        const auto& x = out.channels[0];
        ASSERT_EQ(x.size(), c.written);
        for (size_t i = 0; i < c.silenceBefore; ++i)
            ASSERT_EQ(x[i], 0) << i;
        const size_t body = c.written - c.silenceBefore - c.silenceAfter;
        for (size_t i = 0; i < body; ++i)
            ASSERT_EQ(x[c.silenceBefore + i], float(c.firstSource + i + 1)) << i;
        for (size_t i = c.written - c.silenceAfter; i < c.written; ++i)
            ASSERT_EQ(x[i], 0) << i;
    }
}

TEST(AudioEffectPCMWriter, LatencyIsDroppedAndFlushedWhateverTheBlocks)
{
    // Quiet audio through a limiter and a spectral-region pass: both delay only.
    auto source = whiteNoise(2, 30000, 0.01, 5);
    AudioSpectralRegion far;
    far.start = 100, far.end = 101, far.low = 100, far.high = 200;
    for (const std::vector<int>& blocks : {std::vector<int>{100}, {32768}, {239, 1, 5000}}) {
        const auto out = render(source, {quietLimiter()}, std::nullopt, 30000, 0, blocks, {far});
        ASSERT_EQ(out.frames(), 30000u);
        for (size_t c = 0; c < 2; ++c) {
            for (size_t i = 0; i < 30000; i += 11)
                ASSERT_NEAR(out.channels[c][i], source.channels[c][i], 1e-6) << i;
        }
    }
}

TEST(AudioEffectPCMWriter, AutomationRunsOnOutputTime)
{
    // A mute region from 2.0 s on the track: the first muted output frame is
    // 96000, however long the chain's delay.
    AudioRegionEdit mute;
    mute.start = 2, mute.end = 3, mute.mute = true;
    AudioTrackEdits edits;
    edits.regions = {mute};
    Planar source(1, 48000 * 3);
    std::fill(source.channels[0].begin(), source.channels[0].end(), 0.01f);
    const auto out = render(source, {quietLimiter()}, AudioEditDSP(edits), std::nullopt, 0, {7000});
    EXPECT_NE(out.channels[0][95999], 0);
    EXPECT_EQ(out.channels[0][96000], 0);
}

TEST(AudioEffectPCMWriter, FailuresArePassedOn)
{
    struct FailingSink : AudioSink {
        void write(const float* const*, int) override { throw Error(QStringLiteral("voll")); }
    } failing;
    AudioEffectPCMWriter writer(failing, {1, 48000}, {}, std::nullopt, {}, 48000, 100);
    AudioBuffer block(1, 10);
    block.frameLength = 10;
    EXPECT_THROW(writer.write(block), Error); // the sync silence cannot be written
    AudioBuffer wrongChannels(2, 10);
    wrongChannels.frameLength = 10;
    EXPECT_THROW(writer.write(wrongChannels), AudioRenderCache::Failure);

    MemorySink sink(1);
    AudioEffectPCMWriter advanced(sink, {1, 48000}, {}, std::nullopt, {}, std::nullopt, -100);
    AudioBuffer first(1, 1000);
    first.frameLength = 1000; // all of it within the advance
    advanced.write(first);
    advanced.finish();
    EXPECT_EQ(sink.data.frames(), 1000u);
}
