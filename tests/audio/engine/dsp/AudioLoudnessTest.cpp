#include "audio/engine/dsp/AudioLoudness.h"
#include "audio/engine/dsp/AudioMasterNormalization.h"
#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "base/Cancelled.h"
#include "Signals.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <ebur128.h>

using namespace vido;
using namespace vido::test;

namespace {

// Segments of a 1 kHz sine: (seconds, dBFS per channel).
Planar programme(const std::vector<std::pair<double, std::vector<double>>>& segments, double rate = 48000, double frequency = 1000)
{
    Planar p(static_cast<int>(segments.front().second.size()), 0);
    for (const auto& [seconds, levels] : segments)
        p.append(sine(levels, seconds, frequency, rate));
    return p;
}

AudioLoudness::History measure(Planar& p, double rate = 48000, std::vector<int> blocks = {32768})
{
    AudioLoudness::Meter meter(static_cast<int>(p.channels.size()), rate);
    inBlocks(p, blocks, [&](float* const* ch, int n) { meter.process(ch, n); });
    return meter.history();
}

} // namespace

TEST(AudioLoudness, Tech3341Cases)
{
    const double inf = -INFINITY;
    struct Case {
        const char* name;
        Planar signal;
        double integrated;
    };
    Case cases[] = {
        {"case 1", programme({{20, {-23, -23}}}), -23},
        {"case 2", programme({{20, {-33, -33}}}), -33},
        {"case 3", programme({{10, {-36, -36}}, {60, {-23, -23}}, {10, {-36, -36}}}), -23},
        {"case 4", programme({{10, {-72, -72}}, {10, {-36, -36}}, {60, {-23, -23}}, {10, {-36, -36}}, {10, {-72, -72}}}), -23},
        {"case 5", programme({{20, {-26, -26}}, {20.1, {-20, -20}}, {20, {-26, -26}}}), -23},
        {"case 6, 5.1 with silent LFE", programme({{20, {-28, -28, -24, inf, -30, -30}}}), -23},
        {"case 1 at 44.1 kHz", programme({{20, {-23, -23}}}, 44100), -23},
        {"case 1 at 96 kHz", programme({{20, {-23, -23}}}, 96000), -23},
        {"997 Hz in one channel", programme({{10, {0, inf}}}, 48000, 997), -3.01},
    };
    const double rates[] = {48000, 48000, 48000, 48000, 48000, 48000, 44100, 96000, 48000};
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto history = measure(cases[i].signal, rates[i]);
        ASSERT_TRUE(history.summary.integrated) << cases[i].name;
        EXPECT_NEAR(*history.summary.integrated, cases[i].integrated, i == 8 ? 0.01 : 0.1) << cases[i].name;
    }
    auto steady = programme({{20, {-23, -23}}});
    const auto summary = measure(steady).summary;
    EXPECT_NEAR(*summary.momentary, -23, 0.1);
    EXPECT_NEAR(*summary.shortTerm, -23, 0.1);
}

TEST(AudioLoudness, MomentaryAndShortTermStayConstantOverTheirWindows)
{
    std::vector<std::pair<double, std::vector<double>>> nine, twelve;
    for (int i = 0; i < 5; ++i) {
        nine.push_back({1.34, {-20, -20}});
        nine.push_back({1.66, {-30, -30}});
    }
    for (int i = 0; i < 25; ++i) {
        twelve.push_back({0.18, {-20, -20}});
        twelve.push_back({0.22, {-30, -30}});
    }
    auto p9 = programme(nine);
    auto p12 = programme(twelve);
    const auto h9 = measure(p9);
    const auto h12 = measure(p12);
    for (double t = 3.0; t <= 15.0; t += 0.1)
        EXPECT_NEAR(*h9.loudness(t).shortTerm, -23, 0.1) << t;
    for (double t = 1.0; t <= 10.0; t += 0.1)
        EXPECT_NEAR(*h12.loudness(t).momentary, -23, 0.1) << t;
    EXPECT_EQ(h9.loudness(-1), h9.summary);
    EXPECT_EQ(h9.loudness(NAN), h9.summary);
    EXPECT_EQ(h9.loudness(1e9).shortTerm, h9.summary.shortTerm);
}

TEST(AudioLoudness, TruePeakCases)
{
    struct Case {
        const char* name;
        double frequency, phaseDegrees, amplitude, truePeak;
    };
    const Case cases[] = {
        {"fs/4 0°", 12000, 0, 0.5, -6}, {"fs/4 45°", 12000, 45, 0.5, -6}, {"fs/6 60°", 8000, 60, 0.5, -6},
        {"fs/8 67.5°", 6000, 67.5, 0.5, -6}, {"fs/4 45° at 1.41", 12000, 45, 1.41, 3},
    };
    for (const Case& c : cases) {
        auto p = sine({db(c.amplitude), db(c.amplitude)}, 1, c.frequency, 48000, c.phaseDegrees * std::numbers::pi / 180);
        // Faded in and out over 10 ms: an abrupt start is a step, whose ringing is a true peak of its own.
        for (auto& channel : p.channels) {
            for (size_t i = 0; i < 480; ++i) {
                const float fade = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / 480));
                channel[i] *= fade;
                channel[channel.size() - 1 - i] *= fade;
            }
        }
        const double peak = *measure(p).summary.truePeak;
        EXPECT_LE(peak, c.truePeak + 0.2) << c.name;
        EXPECT_GE(peak, c.truePeak - 0.4) << c.name;
    }
    Planar square(1, 4800);
    for (size_t i = 0; i < 4800; ++i)
        square.channels[0][i] = (i / 24) % 2 ? 1.0f : -1.0f;
    EXPECT_GT(*measure(square).summary.truePeak, 0);
}

TEST(AudioLoudness, Tech3342LoudnessRange)
{
    struct Case {
        std::vector<std::pair<double, std::vector<double>>> segments;
        double range;
    };
    const Case cases[] = {
        {{{20, {-20, -20}}, {20, {-30, -30}}}, 10},
        {{{20, {-20, -20}}, {20, {-15, -15}}}, 5},
        {{{20, {-40, -40}}, {20, {-20, -20}}}, 20},
        {{{20, {-50, -50}}, {20, {-35, -35}}, {20, {-20, -20}}, {20, {-35, -35}}, {20, {-50, -50}}}, 15},
    };
    for (const Case& c : cases) {
        auto p = programme(c.segments);
        EXPECT_NEAR(*measure(p).summary.range, c.range, 1) << c.range;
    }
}

TEST(AudioLoudness, WhiteNoiseMatchesTheFiltersNoiseGain)
{
    // Noise power gain of the K-weighting cascade from its impulse response in double.
    const auto k = AudioLoudness::Meter::coefficients(48000);
    double z[4] = {}, gain = 0;
    for (int i = 0; i < 400000; ++i) {
        const double x = i == 0 ? 1 : 0;
        const double y1 = k[0] * x + z[0];
        z[0] = z[1] + k[1] * x - k[3] * y1;
        z[1] = k[2] * x - k[4] * y1;
        const double y2 = y1 + z[2];
        z[2] = z[3] - 2 * y1 - k[8] * y2;
        z[3] = y1 - k[9] * y2;
        gain += y2 * y2;
    }
    const double rms = 0.05;
    auto noise = whiteNoise(2, 48000 * 30, rms, 11);
    double meanSquare = 0;
    for (const auto& c : noise.channels)
        meanSquare += rmsOf(c, 0, c.size()) * rmsOf(c, 0, c.size());
    EXPECT_NEAR(*measure(noise).summary.integrated, -0.691 + 10 * std::log10(meanSquare * gain), 0.05);
}

TEST(AudioLoudness, BlockSplitAndAbsentValues)
{
    auto p = programme({{5, {-23, -18}}});
    p.append(whiteNoise(2, 48000, 0.1, 3));
    const auto whole = measure(p).summary;
    const auto split = measure(p, 48000, {1, 4799, 333, 32768}).summary;
    EXPECT_NEAR(*split.integrated, *whole.integrated, 1e-6);
    EXPECT_NEAR(*split.range, *whole.range, 1e-6);
    EXPECT_EQ(split.truePeak, whole.truePeak);

    auto short250 = programme({{0.25, {-20, -20}}});
    const auto h = measure(short250);
    EXPECT_EQ(h.energies.size(), 2u);
    EXPECT_FALSE(h.summary.momentary);
    EXPECT_FALSE(h.summary.shortTerm);
    EXPECT_FALSE(h.summary.range);
    EXPECT_NEAR(*h.summary.integrated, -0.691 + 10 * std::log10((h.energies[0] + h.energies[1]) / 2), 1e-9);
    EXPECT_TRUE(h.summary.truePeak);

    auto tiny = programme({{0.05, {-20, -20}}});
    const auto t = measure(tiny).summary;
    EXPECT_FALSE(t.integrated);
    EXPECT_FALSE(t.momentary);
    EXPECT_TRUE(t.truePeak);

    Planar silence(2, 48000 * 4);
    EXPECT_EQ(measure(silence).summary, AudioLoudness{});
}

TEST(AudioLoudness, NonFiniteSamplesAreMeasuredAsSilence)
{
    const auto measured = [](float value, std::vector<int> blocks) {
        auto p = programme({{4, {-20, -20}}});
        p.channels[0][12000] = value;
        return measure(p, 48000, blocks).summary;
    };
    const auto silent = measured(0, {32768});
    EXPECT_NEAR(*silent.integrated, -20, 0.2);
    for (float value : {std::nanf(""), INFINITY, -INFINITY}) {
        for (const auto& blocks : {std::vector<int>{32768}, std::vector<int>{1, 11, 4799}})
            EXPECT_EQ(measured(value, blocks), silent) << value;
    }
}

TEST(AudioLoudness, AgreesWithLibebur128)
{
    auto p = programme({{8, {-18, -24}}, {6, {-40, -40}}, {10, {-12, -15}}}, 48000, 440);
    auto noise = whiteNoise(2, p.frames(), 0.02, 5);
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < p.frames(); ++i)
            p.channels[c][i] += noise.channels[c][i];
    }
    ebur128_state* state = ebur128_init(2, 48000, EBUR128_MODE_I | EBUR128_MODE_LRA);
    std::vector<float> interleaved;
    for (size_t i = 0; i < p.frames(); ++i) {
        interleaved.push_back(p.channels[0][i]);
        interleaved.push_back(p.channels[1][i]);
    }
    ebur128_add_frames_float(state, interleaved.data(), p.frames());
    double integrated = 0, range = 0;
    ebur128_loudness_global(state, &integrated);
    ebur128_loudness_range(state, &range);
    ebur128_destroy(&state);
    const auto ours = measure(p).summary;
    EXPECT_NEAR(*ours.integrated, integrated, 0.05);
    EXPECT_NEAR(*ours.range, range, 0.5);
}

TEST(AudioLoudness, JsonKeepsOnlyPresentValues)
{
    const auto document = json::Document::parse(R"({"integrated": -23.0})");
    const auto value = AudioLoudness::fromJson(document.root());
    EXPECT_EQ(value, AudioLoudness{.integrated = -23.0});
    json::Writer writer;
    value.toJson(writer);
    EXPECT_EQ(writer.takeBytes(), QByteArray(R"({"integrated":-23})"));
    EXPECT_EQ(AudioLoudness::fromJson(json::Document::parse("{}").root()), AudioLoudness{});
}

TEST(AudioLoudness, FilesRangesAndCancellation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.caf"));
    writeCaf(path, programme({{4, {-23, -23}}, {4, {-33, -33}}}), 48000);
    EXPECT_NEAR(*AudioLoudness::measure(path, AudioLoudness::Range{4.5, 8}).integrated, -33, 0.1);
    EXPECT_FALSE(AudioLoudness::measure(path, AudioLoudness::Range{20, 30}).integrated);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(AudioLoudness::measure(path, std::nullopt, stop.get_token()), Cancelled);
    const auto background = QCoro::waitFor(AudioLoudness::measureInBackground(path, AudioLoudness::Range{0, 4}));
    EXPECT_NEAR(*background.integrated, -23, 0.1);
}

TEST(AudioNormalizationRules, TargetsGainsAndLimits)
{
    using namespace AudioNormalizationRules;
    using Target = AudioNormalization::Target;
    auto custom = [](double lufs) { return AudioNormalization{Target::custom, lufs, -1}; };
    EXPECT_EQ(targetLoudness(custom(-40)), -36);
    EXPECT_EQ(targetLoudness(custom(-5)), -8);
    EXPECT_EQ(targetLoudness(custom(-20)), -20);
    EXPECT_EQ(targetLoudness(custom(NAN)), -8);
    EXPECT_EQ(targetLoudness(AudioNormalization{Target::podcast, -18, -1}), -16);
    EXPECT_EQ(presetLoudness(Target::custom), std::nullopt);

    struct Case {
        const char* name;
        AudioLoudness loudness;
        double gain;
        bool limited;
    };
    const Case cases[] = {
        {"far too quiet", {.integrated = -40}, 20, true},
        {"exactly 20 dB", {.integrated = -34}, 20, false},
        {"loud", {.integrated = -10}, -4, false},
        {"only a low peak", {.truePeak = -50}, 20, true},
        {"only a peak", {.truePeak = -30}, 0, false},
        {"silence", {}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gain(c.loudness, -14), c.gain) << c.name;
        EXPECT_EQ(isLimited(c.loudness, -14), c.limited) << c.name;
    }
}

TEST(AudioMasterNormalization, BringsAMixToItsTargetThroughTheLimiter)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("mix.caf"));
    const QString destination = dir.filePath(QStringLiteral("master.caf"));
    // A sine at −20 LUFS: −20 dBFS per channel of a stereo 1 kHz tone.
    writeCaf(source, programme({{6, {-20, -20}}}), 48000);
    EXPECT_FALSE(AudioMasterNormalization::normalize(AudioNormalization{}, source, destination));
    const auto result = AudioLoudness::measure(destination);
    EXPECT_NEAR(*result.integrated, -14, 0.1);
    EXPECT_LE(*result.truePeak, -1 + 1e-4);
    EXPECT_EQ(AudioFile::open(destination)->length(), 6 * 48000);

    writeCaf(source, programme({{6, {-40, -40}}}), 48000);
    EXPECT_TRUE(AudioMasterNormalization::normalize(AudioNormalization{AudioNormalization::Target::custom, -8, -1}, source, destination));
    EXPECT_NEAR(*AudioLoudness::measure(destination).integrated, -20, 0.1);
}
