#include "audio/engine/dsp/AudioDeEsser.h"
#include "audio/engine/dsp/AudioDynamics.h"
#include "audio/engine/dsp/AudioEqualizer.h"
#include "audio/engine/dsp/AudioUtilityStage.h"
#include "Signals.h"

using namespace vido;
using namespace vido::test;

namespace {

AudioEffect effect(AudioEffect::Parameters p, bool bypass = false)
{
    AudioEffect e(std::move(p));
    e.bypass = bypass;
    return e;
}

AudioEffect::Compressor compressor(double threshold, double ratio, double knee)
{
    AudioEffect::Compressor c;
    c.threshold = threshold;
    c.ratio = ratio;
    c.knee = knee;
    return c;
}

} // namespace

TEST(AudioEffectDSP, ConversionsAndChainStructure)
{
    EXPECT_FLOAT_EQ(AudioEffectDSP::linearGain(-6), 0.5011872f);
    EXPECT_EQ(AudioEffectDSP::smoothingCoefficient(0, 48000), 0);
    EXPECT_EQ(AudioEffectDSP::smoothingCoefficient(-5, 48000), 0);
    EXPECT_FLOAT_EQ(AudioEffectDSP::smoothingCoefficient(10, 48000), std::exp(-1000.0f / 480000));

    struct Case {
        const char* name;
        QList<AudioEffect> effects;
        size_t stages;
        int delay;
    };
    const AudioEffect::Denoise unlearned;
    AudioEffect::Denoise learned;
    learned.profile = QList<float>(128, 1e-9f);
    const Case cases[] = {
        {"empty", {}, 0, 0},
        {"all bypassed", {effect(AudioEffect::Compressor{}, true), effect(AudioEffect::Limiter{}, true)}, 0, 0},
        {"denoise without profile", {effect(unlearned)}, 0, 0},
        {"unknown kind", {effect(AudioEffect::Unknown{QStringLiteral("reverb"), {}})}, 0, 0},
        {"compressor and gate", {effect(AudioEffect::Compressor{}), effect(AudioEffect::Gate{})}, 2, 0},
        {"two limiters", {effect(AudioEffect::Limiter{}), effect(AudioEffect::Limiter{})}, 2, 480},
        {"learned denoiser", {effect(learned), effect(AudioEffect::Dehum{})}, 2, 2048},
    };
    for (const Case& c : cases) {
        AudioEffectDSP dsp(c.effects, 2, 48000);
        EXPECT_EQ(dsp.stages().size(), c.stages) << c.name;
        EXPECT_EQ(dsp.delay(), c.delay) << c.name;
        EXPECT_EQ(dsp.reductions().size(), qsizetype(c.stages)) << c.name;
    }

    // No stages: samples unchanged, and a block of 0 frames changes nothing anywhere.
    auto signal = sine({-6, -6}, 0.1, 440, 48000);
    const auto original = signal.channels;
    AudioEffectDSP empty({effect(AudioEffect::Compressor{}, true)}, 2, 48000);
    empty.process(signal.pointers().data(), static_cast<int>(signal.frames()));
    EXPECT_EQ(signal.channels, original);
}

TEST(AudioEffectDSP, ListOrderIsProcessingOrder)
{
    AudioEffect::Equalizer eq;
    eq.bands = {AudioEffect::Equalizer::defaultBands()[0]};
    eq.bands[0].type = AudioEffect::Equalizer::Band::Shape::peak;
    eq.bands[0].gain = 12;
    eq.bands[0].frequency = 1000;
    const auto comp = compressor(-30, 10, 0);
    auto a = sine({-10, -10}, 0.5, 1000, 48000);
    auto b = a;
    AudioEffectDSP first({effect(eq), effect(comp)}, 2, 48000);
    AudioEffectDSP second({effect(comp), effect(eq)}, 2, 48000);
    first.process(a.pointers().data(), static_cast<int>(a.frames()));
    second.process(b.pointers().data(), static_cast<int>(b.frames()));
    const size_t tail = a.frames() / 2;
    EXPECT_GT(std::abs(db(rmsOf(a.channels[0], tail, a.frames())) - db(rmsOf(b.channels[0], tail, b.frames()))), 3);
    EXPECT_EQ(first.reductions()[0], 0); // the equaliser reports none
    EXPECT_GT(first.reductions()[1], 10);
}

TEST(AudioDynamics, StaticGainComputer)
{
    struct Case {
        const char* name;
        AudioEffect::Compressor c;
        double level, change;
    };
    const Case cases[] = {
        {"inside the knee", compressor(-18, 3, 6), -18, -0.5},
        {"above the knee", compressor(-18, 3, 6), -6, -8},
        {"below the knee", compressor(-18, 3, 6), -21, 0},
        {"ratio 1 is flat", compressor(-18, 1, 6), 0, 0},
        {"ratio 50 acts as 20", compressor(-20, 50, 0), 0, -19},
        {"ratio below 1 acts as 1", compressor(-20, 0.5, 0), 0, 0},
        {"ratio NaN acts as 20", compressor(-20, NAN, 0), 0, -19},
        {"negative knee is hard", compressor(-20, 2, -3), -19.9, -0.05},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioEffectDSP::Dynamics::gainChange(c.c, c.level), c.change, 1e-9) << c.name;
}

TEST(AudioDynamics, MakeupAndCompressorTable)
{
    auto c = compressor(-18, 3, 6);
    c.autoMakeup = true;
    EXPECT_NEAR(AudioEffectDSP::Dynamics(c, 1, 48000).makeup(), AudioEffectDSP::linearGain(6), 1e-6);
    c.autoMakeup = false;
    c.makeup = 30;
    EXPECT_NEAR(AudioEffectDSP::Dynamics(c, 1, 48000).makeup(), AudioEffectDSP::linearGain(24), 1e-5);
    c.makeup = NAN;
    EXPECT_NEAR(AudioEffectDSP::Dynamics(c, 1, 48000).makeup(), AudioEffectDSP::linearGain(24), 1e-5);

    // Peaks beyond +18 dBFS read the last table entry; NaN never indexes out of the table.
    auto peak = compressor(-20, 4, 0);
    peak.rms = false;
    peak.attack = 0;
    AudioEffectDSP::Dynamics stage(peak, 1, 48000);
    std::vector<float> x = {100.0f, NAN, 0.5f};
    float* p = x.data();
    stage.process(&p, 1);
    EXPECT_NEAR(stage.reduction(), -AudioEffectDSP::Dynamics::gainChange(peak, 20 * std::log10(8.0)), 1e-3);
    stage.process(&p, 3);
}

TEST(AudioDynamics, GateHoldsThenFallsToItsFloor)
{
    AudioEffect::Gate g;
    g.threshold = -20;
    g.range = 120;
    g.attack = 0;
    g.release = 0;
    AudioEffectDSP::Dynamics gate(g, 2, 48000);
    EXPECT_EQ(gate.holdFrames(), 3600);
    EXPECT_FLOAT_EQ(gate.floorGain(), 1e-5f);
    Planar loud(2, 4800), quiet(2, 4000);
    for (auto& c : loud.channels)
        std::fill(c.begin(), c.end(), 0.5f);
    for (auto& c : quiet.channels)
        std::fill(c.begin(), c.end(), 0.01f);
    gate.process(loud.pointers().data(), 4800);
    EXPECT_EQ(loud.channels[1].back(), 0.5f);
    gate.process(quiet.pointers().data(), 4000);
    EXPECT_EQ(quiet.channels[0][3599], 0.01f);
    EXPECT_FLOAT_EQ(quiet.channels[0][3600], 0.01f * 1e-5f);
    EXPECT_NEAR(gate.reduction(), 100, 1e-3);

    g.range = -3;
    EXPECT_EQ(AudioEffectDSP::Dynamics(g, 1, 48000).floorGain(), 1);
    g.range = 30;
    EXPECT_NEAR(AudioEffectDSP::Dynamics(g, 1, 48000).floorGain(), 0.0316228, 1e-6);
}

TEST(AudioDeEsser, SplitsAndListens)
{
    struct Case {
        double frequency, split;
    };
    for (const Case& c : {Case{2000, 4000}, Case{15000, 10000}, Case{6500, 6500}}) {
        AudioEffectDSP::DeEsser stage(false, 1, c.frequency, -24, 8, 48000);
        EXPECT_NEAR(stage.filter().magnitude(c.split, 48000), -3.01, 0.01) << c.frequency;
    }
    EXPECT_NEAR(AudioEffectDSP::DeEsser(false, 1, 6500, -24, 20, 48000).floorGain(), 0.251188643f, 1e-7);
    EXPECT_EQ(AudioEffectDSP::DeEsser(false, 1, 6500, -24, -1, 48000).floorGain(), 1);

    // A loud 9 kHz tone is lowered by up to the reduction; a 200 Hz tone passes.
    for (double f : {9000.0, 200.0}) {
        auto s = sine({-6, -6}, 0.5, f, 48000);
        AudioEffectDSP::DeEsser stage(false, 2, 6500, -24, 8, 48000);
        stage.process(s.pointers().data(), static_cast<int>(s.frames()));
        const double level = db(rmsOf(s.channels[1], s.frames() / 2, s.frames()) * std::sqrt(2.0)) + 6;
        if (f > 5000) {
            EXPECT_LT(level, -3);
            EXPECT_NEAR(stage.reduction(), 8, 0.5);
        } else {
            EXPECT_NEAR(level, 0, 0.01);
            EXPECT_EQ(stage.reduction(), 0);
        }
    }

    // Listening gives the high band itself, without the de-esser's gain.
    auto s = sine({-6}, 0.2, 9000, 48000);
    const auto input = s.channels[0];
    AudioEffectDSP::DeEsser listen(true, 1, 6500, -60, 12, 48000);
    listen.process(s.pointers().data(), static_cast<int>(s.frames()));
    AudioBiquad::State state;
    const AudioBiquad low = listen.filter();
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_FLOAT_EQ(s.channels[0][i], input[i] - low.process(input[i], state)) << i;
}

TEST(AudioUtility, MonoSwapPhaseAndGain)
{
    struct Case {
        const char* name;
        AudioEffect::Utility settings;
        int channels;
        std::vector<float> left, right;
    };
    const Case cases[] = {
        {"mono wins over swap", {0, false, true, true}, 2, {0.3f}, {0.3f}},
        {"swap", {0, false, false, true}, 2, {0.2f}, {0.4f}},
        {"phase", {0, true, false, false}, 2, {-0.4f}, {-0.2f}},
        {"gain clamped to +24", {40, false, false, false}, 2, {0.4f * 15.848932f}, {0.2f * 15.848932f}},
        {"one channel ignores mono and swap", {0, true, true, true}, 1, {-0.4f}, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> l = {0.4f}, r = {0.2f};
        float* p[2] = {l.data(), r.data()};
        AudioEffectDSP::Utility(c.channels, c.settings).process(p, 1);
        EXPECT_NEAR(l[0], c.left[0], 1e-5) << c.name;
        if (c.channels == 2) {
            EXPECT_NEAR(r[0], c.right[0], 1e-5) << c.name;
        }
    }
}

TEST(AudioEffectDSP, NonFiniteSamplesActAsSilenceInEveryStage)
{
    constexpr double rate = 48000;
    constexpr size_t spike = 12000; // 0.25 s
    AudioEffect::Equalizer eq;
    eq.bands = {AudioEffect::Equalizer::defaultBands()[0]};
    eq.bands[0].type = AudioEffect::Equalizer::Band::Shape::peak;
    eq.bands[0].gain = 12;
    eq.bands[0].frequency = 300;
    AudioEffect::Denoise denoise;
    denoise.profile = QList<float>(128, 1e-7f);
    auto rmsCompressor = compressor(-30, 8, 6);
    rmsCompressor.rms = true;
    AudioEffect::Utility loud;
    loud.gain = 24;

    struct Case {
        const char* name;
        QList<AudioEffect> effects;
    };
    const Case cases[] = {
        {"equaliser", {effect(eq)}},
        {"de-esser", {effect(AudioEffect::DeEsser{})}},
        {"dehum", {effect(AudioEffect::Dehum{})}},
        {"denoiser", {effect(denoise)}},
        {"compressor", {effect(compressor(-30, 8, 6))}},
        {"rms compressor", {effect(rmsCompressor)}},
        {"gate", {effect(AudioEffect::Gate{})}},
        {"limiter", {effect(AudioEffect::Limiter{})}},
        {"overflow inside the chain", {effect(loud), effect(eq), effect(compressor(-30, 8, 6))}},
    };
    const float spikes[] = {std::nanf(""), INFINITY, -INFINITY, 3e38f};
    auto input = sine({-12, -12}, 0.6, 440, rate);
    const auto noise = whiteNoise(2, input.frames(), 0.03, 7);
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < input.frames(); ++i)
            input.channels[c][i] += noise.channels[c][i];
    }
    const auto run = [&](const QList<AudioEffect>& effects, float value) {
        auto p = input;
        p.channels[0][spike] = value;
        AudioEffectDSP dsp(effects, 2, rate);
        inBlocks(p, {1024, 333}, [&](float* const* ch, int n) { dsp.process(ch, n); });
        return p;
    };
    for (const Case& c : cases) {
        const auto silent = run(c.effects, 0);
        for (float value : spikes) {
            if (std::isfinite(value) && c.effects.size() == 1)
                continue; // a large finite sample is a real sample for a single stage
            const auto out = run(c.effects, value);
            bool finite = true;
            for (const auto& channel : out.channels)
                finite = finite && std::all_of(channel.begin(), channel.end(), [](float v) { return std::isfinite(v); });
            EXPECT_TRUE(finite) << c.name << " " << value;
            EXPECT_EQ(out.channels, silent.channels) << c.name << " " << value;
        }
    }
}
