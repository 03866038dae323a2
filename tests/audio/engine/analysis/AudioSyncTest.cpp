#include "audio/engine/analysis/AudioSync.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "audio/engine/dsp/Signals.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace vido {
namespace {

using namespace test;

// Speech-like material: noise bursts of varying length and level, so every
// lag but the true one correlates poorly.
QString speechLike(const QString& name, double seconds)
{
    const QString path = scratchFolder() + "/sync-" + name + ".caf";
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("anoisesrc=d=%1:c=pink:a=0.3:seed=7").arg(seconds), "-af",
                           "volume='0.2+0.8*gt(sin(7*t)+sin(2.3*t)+sin(0.9*t),0.4)':eval=frame", "-ar", "48000", "-ac", "2",
                           "-c:a", "pcm_f32le", "-f", "caf", path}));
    return path;
}

// The same file with `milliseconds` of silence put in front, through ffmpeg.
QString delayed(const QString& source, int milliseconds)
{
    const QString path = QString(source).replace(".caf", QStringLiteral("-delayed-%1.caf").arg(milliseconds));
    EXPECT_TRUE(runFfmpeg({"-i", source, "-af", QStringLiteral("adelay=%1:all=1").arg(milliseconds), "-c:a", "pcm_f32le", "-f", "caf", path}));
    return path;
}

QString syncCafOf(const QString& name, const Planar& p)
{
    const QString path = scratchFolder() + "/sync-" + name + ".caf";
    writeCaf(path, p, 48000);
    return path;
}

TEST(AudioSync, IdenticalFilesAgreeAtZero)
{
    const QString path = syncCafOf("identical", whiteNoise(1, 30 * 48000, 0.1, 4));
    const auto suggestion = QCoro::waitFor(AudioSync::suggest(path, path));
    EXPECT_EQ(suggestion.milliseconds, 0);
    EXPECT_NEAR(suggestion.confidence, 1, 1e-3);
    EXPECT_TRUE(suggestion.isConfident());
}

TEST(AudioSync, FindsAQuarterSecondDelayEitherWay)
{
    const QString source = speechLike("speech", 30);
    const QString later = delayed(source, 250);
    const auto forward = AudioSync::suggestNow(later, source);
    EXPECT_EQ(forward.milliseconds, 250);
    EXPECT_TRUE(forward.isConfident()) << forward.confidence;
    const auto backward = AudioSync::suggestNow(source, later);
    EXPECT_EQ(backward.milliseconds, -250);
    EXPECT_TRUE(backward.isConfident()) << backward.confidence;
}

TEST(AudioSync, ShortFiles)
{
    // 3 s: one probe of 3000 values, too few to correlate.
    const QString three = syncCafOf("three", whiteNoise(1, 3 * 48000, 0.1, 5));
    EXPECT_EQ(AudioSync::suggestNow(three, three), (AudioSync::Suggestion{0, 0}));
    const QString brief = syncCafOf("brief", whiteNoise(1, 38400, 0.1, 6));
    try {
        AudioSync::suggestNow(brief, three);
        FAIL();
    } catch (const AudioRenderCache::Failure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Die Tonspur konnte nicht gelesen werden."));
    }
    EXPECT_ANY_THROW(AudioSync::suggestNow(scratchFolder() + "/none.caf", three));
    EXPECT_THROW(AudioSync::millisecondMeans(three, NAN), AudioRenderCache::Failure);
}

TEST(AudioSync, CorrelationCases)
{
    // A constant signal has no changes: every coefficient is 0.
    EXPECT_EQ(AudioSync::correlate(std::vector<float>(10000, 0.5f), std::vector<float>(10000, 0.5f)),
              (AudioSync::Suggestion{-2000, 0}));
    // Two equal peaks 20 ms apart: no confidence (the energies of the
    // overlaps differ a little, so "nearly none").
    const Planar noise = whiteNoise(1, 10000, 1, 8);
    std::vector<float> echoed(10000);
    for (size_t i = 0; i < echoed.size(); ++i)
        echoed[i] = noise.channels[0][i] + (i >= 20 ? noise.channels[0][i - 20] : 0);
    const auto twoPeaks = AudioSync::correlate(echoed, noise.channels[0]);
    EXPECT_LT(twoPeaks.confidence, 0.05);
    EXPECT_FALSE(twoPeaks.isConfident());
    EXPECT_TRUE((AudioSync::Suggestion{0, 0.45}).isConfident());
    EXPECT_FALSE((AudioSync::Suggestion{0, std::nextafter(0.45, 0.0)}).isConfident());
}

TEST(AudioSync, MillisecondMeansOfTheFirstChannel)
{
    Planar p(2, 0);
    p.append(Planar(2, 48000));
    Planar ramp(2, 48000 * 11);
    for (size_t i = 0; i < ramp.frames(); ++i) {
        ramp.channels[0][i] = float(i / 48) / 1000.0f;
        ramp.channels[1][i] = 1;
    }
    p.append(ramp);
    const auto means = AudioSync::millisecondMeans(syncCafOf("ramp", p), 1.0);
    ASSERT_EQ(means.size(), 10000u);
    EXPECT_FLOAT_EQ(means[0], 0);
    EXPECT_FLOAT_EQ(means[9999], 9.999f);
}

} // namespace
} // namespace vido
