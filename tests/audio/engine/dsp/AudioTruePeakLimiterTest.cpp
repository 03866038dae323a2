#include "audio/engine/dsp/AudioLoudness.h"
#include "audio/engine/dsp/AudioMasterNormalization.h"
#include "audio/engine/dsp/AudioOversampling.h"
#include "audio/engine/dsp/AudioTruePeakLimiter.h"
#include "Signals.h"

#include <QTemporaryDir>
#include <ebur128.h>

using namespace vido;
using namespace vido::test;

namespace {

double enginePeakDB(Planar& p, double rate)
{
    AudioLoudness::Meter meter(static_cast<int>(p.channels.size()), rate);
    meter.process(p.pointers().data(), static_cast<int>(p.frames()));
    return *meter.finish().truePeak;
}

struct Ebur128Reading {
    double integrated = 0;
    double truePeak = 0;
};

Ebur128Reading ebur128Read(const Planar& p, double rate)
{
    const auto channels = static_cast<unsigned>(p.channels.size());
    ebur128_state* state =
        ebur128_init(channels, static_cast<unsigned long>(rate), EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_I);
    std::vector<float> interleaved;
    for (size_t i = 0; i < p.frames(); ++i) {
        for (const auto& c : p.channels)
            interleaved.push_back(c[i]);
    }
    ebur128_add_frames_float(state, interleaved.data(), p.frames());
    double best = 0;
    for (unsigned c = 0; c < channels; ++c) {
        double peak = 0;
        ebur128_true_peak(state, c, &peak);
        best = std::max(best, peak);
    }
    Ebur128Reading reading;
    reading.truePeak = db(best);
    ebur128_loudness_global(state, &reading.integrated);
    ebur128_destroy(&state);
    return reading;
}

double ebur128PeakDB(const Planar& p, double rate) { return ebur128Read(p, rate).truePeak; }

// Runs the limiter over the signal plus its look-ahead of silence and drops
// the delay, as the writer does.
Planar limited(const Planar& input, double ceiling, double rate, std::vector<int> blocks = {4096})
{
    AudioTruePeakLimiter limiter(static_cast<int>(input.channels.size()), ceiling, 70, rate);
    Planar p = input;
    p.append(Planar(static_cast<int>(input.channels.size()), static_cast<size_t>(limiter.latency())));
    inBlocks(p, blocks, [&](float* const* ch, int n) { limiter.process(ch, n); });
    for (auto& c : p.channels)
        c.erase(c.begin(), c.begin() + limiter.latency());
    return p;
}

// A signal band-limited well below 0.3·fs: sums of sines up to 0.25·fs.
Planar bandLimited(double rate, double level)
{
    Planar p(2, static_cast<size_t>(rate));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    for (int k = 1; k <= 40; ++k) {
        const double f = 0.25 * rate * k / 40;
        const double ph = phase(random);
        for (auto& c : p.channels) {
            for (size_t i = 0; i < c.size(); ++i)
                c[i] += static_cast<float>(amplitude(level) / 8 * std::sin(2 * std::numbers::pi * f * double(i) / rate + ph));
        }
    }
    return p;
}

} // namespace

TEST(AudioOversampling, FiltersInterpolate)
{
    const auto& phases = AudioOversampling::phases();
    for (const auto& phase : phases) {
        float sum = 0;
        for (float c : phase)
            sum += c;
        EXPECT_NEAR(sum, 1, 1e-6);
    }
    for (int k = 0; k < 12; ++k) {
        EXPECT_FLOAT_EQ(phases[2][static_cast<size_t>(k)], phases[0][static_cast<size_t>(11 - k)]);
        EXPECT_FLOAT_EQ(phases[1][static_cast<size_t>(k)], phases[1][static_cast<size_t>(11 - k)]);
    }
    // Nyquist: 0 halfway, about 0.707 at the quarter points.
    float alternating[12];
    for (int k = 0; k < 12; ++k)
        alternating[k] = k % 2 ? -1.0f : 1.0f;
    auto at = [&](int j) {
        float s = 0;
        for (int k = 0; k < 12; ++k)
            s += alternating[k] * phases[static_cast<size_t>(j)][static_cast<size_t>(k)];
        return std::abs(s);
    };
    EXPECT_NEAR(at(1), 0, 1e-6);
    EXPECT_NEAR(at(0), 0.707, 0.05);
    EXPECT_LT(at(0), 1);

    float coefficients[36];
    for (int j = 0; j < 3; ++j)
        std::copy(phases[static_cast<size_t>(j)].begin(), phases[static_cast<size_t>(j)].end(), coefficients + 12 * j);
    EXPECT_NEAR(AudioOversampling::interpolatedPeak(alternating, coefficients), at(0), 1e-6);
    const float zeros[12] = {};
    EXPECT_EQ(AudioOversampling::interpolatedPeak(zeros, coefficients), 0);
    float sum = 0;
    for (float c : phases[1])
        sum += std::abs(c);
    EXPECT_FLOAT_EQ(AudioOversampling::maximumGain(), sum);
}

TEST(AudioTruePeakLimiter, SetUpClamps)
{
    EXPECT_EQ(AudioTruePeakLimiter(2, -1, 70, 48000).latency(), 240);
    EXPECT_EQ(AudioTruePeakLimiter(2, -1, 70, 44100).latency(), 221);
    EXPECT_EQ(AudioTruePeakLimiter(2, -1, 70, 2000).latency(), 12);
    EXPECT_FLOAT_EQ(AudioTruePeakLimiter(2, 3, 70, 48000).ceiling(), 0.99999f);
    EXPECT_FLOAT_EQ(AudioTruePeakLimiter(2, -30, 70, 48000).ceiling(), AudioEffectDSP::linearGain(-24) * 0.99999f);
}

TEST(AudioTruePeakLimiter, NeverAboveItsCeilingByTheOversampledMeter)
{
    for (double rate : {44100.0, 48000.0, 96000.0}) {
        const auto n = static_cast<size_t>(rate / 2);
        Planar click(2, n), square(2, n), clipped = whiteNoise(2, n, 1.5), tone = sine({3, 3}, 0.5, 15000, rate);
        click.channels[0][n / 3] = 1;
        click.channels[1][n / 3 + 1] = -1;
        for (size_t i = 0; i < n; ++i) {
            const float v = (i / 40) % 2 ? 1.0f : -1.0f;
            square.channels[0][i] = v;
            square.channels[1][i] = -v;
        }
        for (auto& c : clipped.channels) {
            for (float& v : c)
                v = std::clamp(v, -1.0f, 1.0f);
        }
        for (const auto& [name, signal] : {std::pair{"click", &click}, {"square", &square}, {"clipped noise", &clipped}, {"15 kHz +3 dBFS", &tone}}) {
            for (double ceiling : {-1.0, -6.0}) {
                auto out = limited(*signal, ceiling, rate, {1000, 37, 4096});
                EXPECT_LE(enginePeakDB(out, rate), ceiling + 1e-4) << name << " at " << rate << " Hz";
            }
        }
    }
}

TEST(AudioTruePeakLimiter, HoldsAgainstAnOutsideTruePeakMeter)
{
    for (double rate : {44100.0, 48000.0}) {
        auto clipped = whiteNoise(2, static_cast<size_t>(rate), 1.5);
        for (auto& c : clipped.channels) {
            for (float& v : c)
                v = std::clamp(v, -1.0f, 1.0f);
        }
        const std::pair<const char*, Planar> inputs[] = {
            {"band-limited", bandLimited(rate, 6)},
            {"white noise", whiteNoise(2, static_cast<size_t>(rate), 0.5)},
            {"clipped noise", clipped},
            {"15 kHz +3 dBFS", sine({3, 3}, 0.5, 15000, rate)},
        };
        for (const auto& [name, signal] : inputs)
            EXPECT_LE(ebur128PeakDB(limited(signal, -1, rate), rate), -1 + 1e-3) << name << " at " << rate << " Hz";
    }
}

TEST(AudioTruePeakLimiter, LimitsNoHarderThanItsCeiling)
{
    // Same-sign runs of a low tone must not be taken for higher peaks than they make.
    for (double frequency : {100.0, 1000.0}) {
        auto out = limited(sine({6, 6}, 1, frequency, 48000), -1, 48000);
        EXPECT_NEAR(enginePeakDB(out, 48000), -1, 0.2) << frequency;
        EXPECT_NEAR(ebur128PeakDB(out, 48000), -1, 0.2) << frequency;
    }

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("mix.caf"));
    const QString destination = dir.filePath(QStringLiteral("master.caf"));
    writeCaf(source, speechLike(20, 48000), 48000);
    AudioMasterNormalization::normalize(AudioNormalization{}, source, destination);
    const auto ours = AudioLoudness::measure(destination);
    EXPECT_NEAR(*ours.integrated, -14, 0.5);
    EXPECT_LE(*ours.truePeak, -1);
    auto reader = AudioFile::open(destination);
    Planar master(reader->channels(), static_cast<size_t>(reader->length()));
    inBlocks(master, {32768}, [&](float* const* ch, int n) { ASSERT_EQ(reader->read(ch, n), n); });
    const auto outside = ebur128Read(master, 48000);
    EXPECT_NEAR(outside.integrated, -14, 0.5);
    EXPECT_LE(outside.truePeak, -1);
}

TEST(AudioTruePeakLimiter, QuietInputPassesBitExactDelayed)
{
    auto input = sine({-12, -20}, 0.3, 1000, 48000);
    AudioTruePeakLimiter limiter(2, -1, 70, 48000);
    auto p = input;
    limiter.process(p.pointers().data(), static_cast<int>(p.frames()));
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < 240; ++i)
            ASSERT_EQ(p.channels[c][i], 0);
        for (size_t i = 240; i < p.frames(); ++i)
            ASSERT_EQ(p.channels[c][i], input.channels[c][i - 240]);
    }
    EXPECT_EQ(limiter.reduction(), 0);
}

TEST(AudioTruePeakLimiter, ClickIsHeldAtTheCeilingAndReleases)
{
    Planar click(1, 48000);
    click.channels[0][1000] = 1;
    AudioTruePeakLimiter limiter(1, -1, 0, 48000);
    auto p = click;
    limiter.process(p.pointers().data(), static_cast<int>(p.frames()));
    EXPECT_LE(p.channels[0][1240], limiter.ceiling());
    EXPECT_GT(p.channels[0][1240], limiter.ceiling() * 0.9f);
    // A release of 0 ms: back to 1 as soon as no peak is pending.
    EXPECT_EQ(limiter.reduction(), 0);
}
