#include "audio/engine/dsp/AudioLoudness.h"
#include "audio/engine/dsp/AudioSpanRender.h"
#include "Signals.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

// Speech with a little noise apart in each channel and a loud stretch the
// limiter has to catch.
Planar programme(double seconds)
{
    Planar p = speechLike(seconds, 48000);
    const Planar noise = whiteNoise(2, p.frames(), 0.003, 7);
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < p.frames(); ++i)
            p.channels[c][i] = p.channels[c][i] * (i > 20 * 48000 && i < 40 * 48000 ? 8.0f : 1.0f) + noise.channels[c][i];
    }
    return p;
}

QList<AudioEffect> masterChain()
{
    AudioEffect::Equalizer eq;
    eq.bands = AudioEffect::Equalizer::defaultBands();
    eq.bands[0].type = AudioEffect::Equalizer::Band::Shape::lowCut;
    eq.bands[0].frequency = 80;
    eq.bands[1].gain = 3;
    AudioEffect::Denoise denoise;
    denoise.profile = QList<float>(128, 1e-6f);
    return {AudioEffect(eq), AudioEffect(CompressorEffect{}), AudioEffect(DeEsserEffect{}),
            AudioEffect(denoise), AudioEffect(LimiterEffect{})};
}

Planar renderSpans(const Planar& source, const std::vector<AudioSpanRender::Span>& spans)
{
    const int64_t total = int64_t(source.frames());
    const auto read = [&](int64_t from, AudioBuffer& block) {
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < block.frameLength; ++i)
                block.channel(c)[i] = from + i < total ? source.channels[size_t(c)][size_t(from + i)] : 0.0f;
        }
    };
    Planar result(2, 0);
    for (const auto& span : spans) {
        MemorySink sink(2);
        AudioSpanRender::render(read, total, span, masterChain(), 2, 48000, sink, nullptr, {});
        EXPECT_EQ(sink.data.frames(), size_t(span.end - span.start));
        result.append(sink.data);
    }
    return result;
}

// The largest level difference over 10 ms windows louder than −60 dBFS.
double largestLevelDifference(const Planar& a, const Planar& b, size_t from, size_t to)
{
    double worst = 0;
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = from; i + 480 <= to; i += 480) {
            const double x = rmsOf(a.channels[c], i, i + 480);
            const double y = rmsOf(b.channels[c], i, i + 480);
            if (y > amplitude(-60))
                worst = std::max(worst, std::abs(db(x / y)));
        }
    }
    return worst;
}

} // namespace

TEST(AudioSpanRender, SpansSplitTheStreamOnTheGrid)
{
    using AudioSpanRender::grid;
    struct Case {
        int64_t total;
        int count;
        size_t spans;
    };
    for (const Case& c : {Case{0, 8, 1}, Case{grid, 8, 1}, Case{7 * grid + 5, 8, 1}, Case{8 * grid, 8, 2},
                          Case{563 * grid + 1234, 8, 8}, Case{100 * grid, 3, 3}}) {
        const auto spans = AudioSpanRender::split(c.total, c.count);
        ASSERT_EQ(spans.size(), c.spans) << c.total;
        int64_t at = 0;
        for (const auto& span : spans) {
            EXPECT_EQ(span.start, at);
            EXPECT_EQ(span.start % grid, 0);
            EXPECT_TRUE(span.end > span.start || c.total == 0);
            at = span.end;
        }
        EXPECT_EQ(at, c.total);
    }
}

TEST(AudioSpanRender, SpansRenderWhatOneRenderDoesAcrossTheSeams)
{
    const Planar source = programme(70);
    const int64_t total = int64_t(source.frames());
    const Planar whole = renderSpans(source, {{0, total}});
    const auto spans = AudioSpanRender::split(total, 4, AudioSpanRender::grid);
    ASSERT_EQ(spans.size(), 4u);
    const Planar pieces = renderSpans(source, spans);
    ASSERT_EQ(pieces.frames(), whole.frames());
    EXPECT_LT(largestLevelDifference(pieces, whole, 0, whole.frames()), 0.01);
    for (size_t s = 1; s < spans.size(); ++s) {
        const auto seam = size_t(spans[s].start);
        EXPECT_LT(largestLevelDifference(pieces, whole, seam - 4800, seam + 4800), 0.01) << "seam " << s;
        for (size_t c = 0; c < 2; ++c) {
            for (size_t i = seam - 64; i < seam + 64; ++i)
                ASSERT_NEAR(pieces.channels[c][i], whole.channels[c][i], 1e-4) << "seam " << s << " frame " << i;
        }
    }
}

TEST(AudioSpanRender, MetersOfSpansJoinToTheWholeMeasurement)
{
    const Planar source = programme(30);
    const int64_t total = int64_t(source.frames());
    AudioLoudness::Meter whole(2, 48000);
    whole.process(source.constPointers().data(), int(total));
    const AudioLoudness expected = whole.finish();

    // Spans on whole 100 ms blocks, each meter settled on the frames before it.
    const int64_t seams[] = {0, 48000 * 9 + 4800 * 3, 48000 * 21, total};
    std::vector<std::unique_ptr<AudioLoudness::Meter>> meters;
    for (size_t s = 0; s + 1 < std::size(seams); ++s) {
        auto meter = std::make_unique<AudioLoudness::Meter>(2, 48000);
        std::vector<const float*> at = source.constPointers();
        if (seams[s] > 0) {
            for (auto& p : at)
                p += seams[s] - 4800;
            meter->settle(at.data(), 4800);
            for (auto& p : at)
                p += 4800;
        }
        meter->process(at.data(), int(seams[s + 1] - seams[s]));
        meters.push_back(std::move(meter));
    }
    for (size_t i = meters.size() - 1; i-- > 0;)
        meters.back()->prepend(*meters[i]);
    const AudioLoudness joined = meters.back()->finish();
    ASSERT_TRUE(joined.integrated && joined.range && joined.truePeak);
    EXPECT_NEAR(*joined.integrated, *expected.integrated, 1e-6);
    EXPECT_NEAR(*joined.range, *expected.range, 1e-6);
    EXPECT_NEAR(*joined.truePeak, *expected.truePeak, 1e-6);
}
