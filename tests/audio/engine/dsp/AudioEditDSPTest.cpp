#include "audio/engine/dsp/AudioEditDSP.h"
#include "Signals.h"

using namespace vido;
using namespace vido::test;

namespace {

AudioRegionEdit regionEdit(double start, double end, double gainDB = 0, bool mute = false, double fadeIn = 0, double fadeOut = 0,
                           std::optional<double> wordGain = std::nullopt)
{
    AudioRegionEdit r;
    r.start = start, r.end = end, r.gainDB = gainDB, r.mute = mute, r.fadeIn = fadeIn, r.fadeOut = fadeOut, r.wordGainDB = wordGain;
    return r;
}

GainPoint point(double time, double dB)
{
    GainPoint p;
    p.time = time, p.dB = dB;
    return p;
}

double toDB(float gain) { return 20 * std::log10(double(gain)); }

} // namespace

TEST(AudioEditDSP, GainAtATime)
{
    struct Case {
        const char* name;
        AudioTrackEdits edits;
        double t;
        double gain; // linear
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, auto change, double t, double gain) {
        AudioTrackEdits e;
        change(e);
        cases.push_back({name, e, t, gain});
    };
    add("muted track", [](auto& e) { e.mute = true; }, 1, 0);
    add("track gain capped at 8", [](auto& e) { e.gain = 10; }, 1, 8);
    add("negative track gain", [](auto& e) { e.gain = -1; }, 1, 0);
    add("NaN track gain", [](auto& e) { e.gain = NAN; }, 1, 0);
    add("level capped at +48 dB", [](auto& e) { e.clipGainDB = 30, e.regions = {regionEdit(0, 2, 30)}; }, 1, std::pow(10.0, 48 / 20.0));
    add("one point before it", [](auto& e) { e.envelope = {point(2, -6)}; }, 0.5, std::pow(10.0, -6 / 20.0));
    add("one point after it", [](auto& e) { e.envelope = {point(2, -6)}; }, 9, std::pow(10.0, -6 / 20.0));
    add("between points, linear in dB", [](auto& e) { e.envelope = {point(3, -12), point(NAN, 20), point(1, 0)}; }, 2,
        std::pow(10.0, -6 / 20.0));
    add("fade-in half way", [](auto& e) { e.regions = {regionEdit(1, 2, 0, false, 0.5)}; }, 1.25, 0.5);
    add("end exclusive", [](auto& e) { e.regions = {regionEdit(1, 2, -20, false, 0.5)}; }, 2, 1);
    add("word gain starts at 0 dB", [](auto& e) { e.regions = {regionEdit(1, 2, 0, false, 0.1, 0.1, -20)}; }, 1, 1);
    add("word gain after its fade", [](auto& e) { e.regions = {regionEdit(1, 2, 0, false, 0.1, 0.1, -20)}; }, 1.1, 0.1);
    add("overlaps add gains, multiply fades",
        [](auto& e) { e.regions = {regionEdit(0, 2, -6, false, 2), regionEdit(1, 3, -6, false, 0, 2)}; }, 1.5,
        std::pow(10.0, -12 / 20.0) * 0.75 * 0.75);
    add("a mute in either silences", [](auto& e) { e.regions = {regionEdit(0, 2, 6), regionEdit(1, 3, 0, true)}; }, 1.5, 0);
    add("empty and broken regions do nothing", [](auto& e) { e.regions = {regionEdit(1, 1, 0, true), regionEdit(0, NAN, 0, true)}; }, 1, 1);
    for (const Case& c : cases)
        EXPECT_NEAR(AudioEditDSP(c.edits).gain(c.t), c.gain, 1e-5 * std::max(1.0, c.gain)) << c.name;
}

TEST(AudioEditDSP, BlocksAreSampleExactWhateverTheSplit)
{
    const double rate = 48000;
    AudioTrackEdits e;
    e.gain = 0.5;
    e.clipGainDB = 3;
    e.envelope = {point(0.2, 0), point(0.6, -20)};
    e.regions = {regionEdit(0.25, 0.5, -6, false, 0.05, 0.05), regionEdit(0.7, 0.75, 0, true), regionEdit(0.8, 0.9, 0, false, 0.02, 0.02, -10)};
    const AudioEditDSP dsp(e);
    Planar ones(2, 48000);
    for (auto& c : ones.channels)
        std::fill(c.begin(), c.end(), 1.0f);
    for (const std::vector<int>& split : {std::vector<int>{48000}, {1}, {4800, 13, 999}}) {
        auto p = ones;
        int64_t start = 0;
        inBlocks(p, split, [&](float* const* ch, int n) {
            dsp.apply(ch, 2, n, start, rate);
            start += n;
        });
        for (size_t i = 0; i < p.frames(); i += 7) {
            ASSERT_EQ(p.channels[0][i], dsp.gain(double(i) / rate)) << i;
            ASSERT_EQ(p.channels[1][i], p.channels[0][i]);
        }
        // Mute boundaries land on their frames: 0.7 s is frame 33600, 0.75 s is 36000.
        EXPECT_NE(p.channels[0][33599], 0);
        EXPECT_EQ(p.channels[0][33600], 0);
        EXPECT_EQ(p.channels[0][35999], 0);
        EXPECT_NE(p.channels[0][36000], 0);
    }
    // Outside every region and without envelope: one constant factor.
    AudioTrackEdits plain;
    plain.gain = 2;
    std::vector<float> x(10, 0.25f);
    float* px = x.data();
    AudioEditDSP(plain).apply(&px, 1, 10, 0, rate);
    EXPECT_EQ(x[9], 0.5f);
}

TEST(AudioTrackSignalFlow, SplitsAroundAnActiveChain)
{
    AudioTrackEdits e;
    e.clipGainDB = 6;
    e.gain = 0.5;
    e.regions = {regionEdit(0, 1, -6), regionEdit(1, 2, -3, false, 0, 0.5), regionEdit(2, 3, 0, false, 0, 0, -10), regionEdit(3, 4, 0, true)};
    e.effects = {AudioEffect(CompressorEffect{})};

    const AudioTrackSignalFlow flow(e);
    ASSERT_TRUE(flow.after);
    // Before: clip gain and the regions with a gain, stripped of the rest.
    EXPECT_EQ(flow.before.edits.clipGainDB, 6);
    EXPECT_EQ(flow.before.edits.gain, 1);
    ASSERT_EQ(flow.before.regions.size(), 2);
    EXPECT_EQ(flow.before.regions[1].fadeOut, 0);
    EXPECT_NEAR(toDB(flow.before.gain(1.9)), 3, 1e-4);
    // After: everything else, the gain-only region gone.
    EXPECT_FALSE(flow.after->edits.clipGainDB);
    ASSERT_EQ(flow.after->regions.size(), 3);
    EXPECT_EQ(flow.after->regions[0].gainDB, 0);
    EXPECT_NEAR(flow.after->gain(1.75), 0.5 * 0.5, 1e-6);
    EXPECT_EQ(flow.after->gain(3.5), 0);

    for (bool legacy : {true, false}) {
        auto other = e;
        if (legacy)
            other.legacyPreChainAutomation = true;
        else
            other.effects[0].bypass = true;
        const AudioTrackSignalFlow whole(other);
        EXPECT_FALSE(whole.after);
        EXPECT_EQ(whole.before.regions.size(), 4);
    }
}
