#include "audio/engine/dsp/AudioNoiseProfile.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "base/Cancelled.h"
#include "Signals.h"

#include <QCoroTask>
#include <QTemporaryDir>

using namespace vido;
using namespace vido::test;

namespace {

double total(const QList<float>& profile)
{
    double sum = 0;
    for (float v : profile)
        sum += v;
    return sum;
}

} // namespace

TEST(AudioNoiseProfile, LearnsMarkedSpansAndTheQuietestTenth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.caf"));
    // 2 s of quiet noise, then 8 s of a loud tone over it.
    auto signal = whiteNoise(2, 96000, 0.001, 1);
    auto loud = sine({-6, -6}, 8, 440, 48000);
    const auto under = whiteNoise(2, loud.frames(), 0.001, 2);
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < loud.frames(); ++i)
            loud.channels[c][i] += under.channels[c][i];
    }
    signal.append(loud);
    writeCaf(path, signal, 48000);

    const auto marked = AudioNoiseProfile::learnNow(path, 0, 2, false, {});
    ASSERT_EQ(marked.size(), 128);
    // White noise: per-bin power σ²·Σw²/N² · 4/… is flat; its bands sum to the
    // windowed mean square, σ²·(3/8)·(1/N)·… — checked here through flatness and scale.
    EXPECT_NEAR(marked[10] / marked[100], 1, 0.3);
    const auto automatic = AudioNoiseProfile::learnNow(path, 0, 0, true, {});
    EXPECT_NEAR(total(automatic) / total(marked), 1, 0.3);
    // Ranges that hold no whole frame fall back to the whole file.
    const auto fallback = AudioNoiseProfile::learnNow(path, 0, 0, true, {{5, 5.01}});
    EXPECT_EQ(fallback, automatic);
    const auto inTone = AudioNoiseProfile::learnNow(path, 0, 0, true, {{3, 9}});
    EXPECT_GT(total(inTone), 100 * total(marked));

    EXPECT_THROW(AudioNoiseProfile::learnNow(path, 3, 2, false, {}), AudioRenderCache::Failure);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(AudioNoiseProfile::learnNow(path, 0, 2, false, {}, stop.get_token()), Cancelled);
    EXPECT_EQ(QCoro::waitFor(AudioNoiseProfile::learn(path, 0, 2, false, {})), marked);
}

TEST(AudioNoiseProfile, SilenceAndLowRates)
{
    QTemporaryDir dir;
    const QString silent = dir.filePath(QStringLiteral("silent.caf"));
    writeCaf(silent, Planar(1, 48000), 48000);
    EXPECT_EQ(AudioNoiseProfile::learnNow(silent, 0, 0, true, {}), QList<float>(128, 0.0f));

    // 16 kHz: two bins per band; a tone at bin 100 lands in band 50.
    const QString low = dir.filePath(QStringLiteral("low.caf"));
    writeCaf(low, sine({-6}, 1, 100 * 16000.0 / 512, 16000), 16000);
    const auto profile = AudioNoiseProfile::learnNow(low, 0, 1, false, {});
    EXPECT_EQ(std::max_element(profile.begin(), profile.end()) - profile.begin(), 50);
}
