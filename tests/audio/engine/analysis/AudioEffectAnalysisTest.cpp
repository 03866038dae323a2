#include "audio/engine/analysis/AudioEffectAnalysis.h"
#include "audio/engine/dsp/Signals.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace vido {
namespace {

using namespace test;

constexpr double rate = 48000;
// Bin 64 of a 2048-point transform.
constexpr double binFrequency = 64 * rate / 2048;

QString analysisCafOf(const char* name, const Planar& p)
{
    const QString path = scratchFolder() + "/analysis-" + name + ".caf";
    writeCaf(path, p, rate);
    return path;
}

float loudest(const AudioEffectAnalysis& a) { return *std::max_element(a.spectrum.begin(), a.spectrum.end()); }

TEST(AudioEffectAnalysis, FullScaleSineCentredOnABinReadsAboutMinusSixDecibels)
{
    const QString path = analysisCafOf("sine", sine({0, 0}, 1, binFrequency, rate));
    const auto analysis = QCoro::waitFor(AudioEffectAnalysis::analyze(path, {}, 0.5));
    ASSERT_TRUE(analysis);
    ASSERT_EQ(analysis->spectrum.size(), 1024u);
    EXPECT_NEAR(analysis->spectrum[64], -6.0, 0.1);
    EXPECT_EQ(std::max_element(analysis->spectrum.begin(), analysis->spectrum.end()) - analysis->spectrum.begin(), 64);
    EXPECT_EQ(analysis->reduction, 0);
    EXPECT_EQ(analysis->rate, rate);
}

TEST(AudioEffectAnalysis, SilenceAndOppositePhaseReadTheFloor)
{
    const Planar silence(2, 48000);
    const Planar opposite = sine({-6, -6}, 1, 1000, rate);
    Planar cancelled = opposite;
    for (float& v : cancelled.channels[1])
        v = -v;
    for (const auto& [name, signal] : {std::pair{"silence", silence}, std::pair{"opposite", cancelled}}) {
        const auto analysis = AudioEffectAnalysis::analyzeNow(analysisCafOf(name, signal), {}, 0.5);
        ASSERT_TRUE(analysis) << name;
        for (float v : analysis->spectrum)
            ASSERT_FLOAT_EQ(v, -100) << name;
    }
}

TEST(AudioEffectAnalysis, NothingForShortFilesNonFiniteTimesAndUnreadableFiles)
{
    const QString shortFile = analysisCafOf("short", sine({0}, 2047 / rate, 1000, rate));
    const QString longFile = analysisCafOf("long", sine({0}, 1, 1000, rate));
    EXPECT_FALSE(AudioEffectAnalysis::analyzeNow(shortFile, {}, 0));
    EXPECT_FALSE(AudioEffectAnalysis::analyzeNow(longFile, {}, std::nan("")));
    EXPECT_FALSE(AudioEffectAnalysis::analyzeNow(longFile, {}, INFINITY));
    EXPECT_FALSE(AudioEffectAnalysis::analyzeNow(fixturePath(Fixture::notAMovie), {}, 0));
    EXPECT_FALSE(AudioEffectAnalysis::analyzeNow(scratchFolder() + "/missing.caf", {}, 0));
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(AudioEffectAnalysis::analyzeNow(longFile, {}, 0.5, stopped.get_token()));
}

// A tone in frames [from, to) of a one-second mono file, silence elsewhere.
QString toneBetween(const char* name, int from, int to)
{
    Planar p = sine({-20}, 1, binFrequency, rate);
    for (int i = 0; i < int(p.frames()); ++i) {
        if (i < from || i >= to)
            p.channels[0][size_t(i)] = 0;
    }
    return analysisCafOf(name, p);
}

TEST(AudioEffectAnalysis, WindowPlacement)
{
    // At 0 the window is frames 0…2047 even without pre-roll.
    const QString head = toneBetween("head", 0, 2048);
    EXPECT_GT(loudest(*AudioEffectAnalysis::analyzeNow(head, {}, 0)), -30);
    EXPECT_FLOAT_EQ(loudest(*AudioEffectAnalysis::analyzeNow(head, {}, 0.5)), -100);
    // Beyond the end the window ends at the last frame.
    const QString tail = toneBetween("tail", 48000 - 2048, 48000);
    EXPECT_GT(loudest(*AudioEffectAnalysis::analyzeNow(tail, {}, 100)), -30);
    // With the limiter's look-ahead the window still ends at the playhead's
    // input frame: the tone stops exactly where the window starts.
    const QString until = toneBetween("until", 0, 24000);
    const QList<AudioEffect> limiter{AudioEffect(LimiterEffect{})};
    EXPECT_FLOAT_EQ(loudest(*AudioEffectAnalysis::analyzeNow(until, limiter, (24000 + 2048) / rate)), -100);
    EXPECT_GT(loudest(*AudioEffectAnalysis::analyzeNow(until, limiter, (24000 + 1024) / rate)), -100);
}

TEST(AudioEffectAnalysis, ReductionComesFromTheLastStage)
{
    const QString loud = analysisCafOf("loud", sine({-3}, 1, 1000, rate));
    const AudioEffect compressor(AudioEffect::kindOf<CompressorEffect>);
    AudioEffect utility(AudioEffect::kindOf<UtilityEffect>);
    EXPECT_GT(AudioEffectAnalysis::analyzeNow(loud, {compressor}, 0.8)->reduction, 5);
    EXPECT_EQ(AudioEffectAnalysis::analyzeNow(loud, {compressor, utility}, 0.8)->reduction, 0);
    utility.bypass = true;
    EXPECT_GT(AudioEffectAnalysis::analyzeNow(loud, {compressor, utility}, 0.8)->reduction, 5);
}

} // namespace
} // namespace vido
