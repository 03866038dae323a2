#include "audio/engine/analysis/AudioQuietRoom.h"
#include "audio/engine/dsp/Signals.h"
#include "base/Cancelled.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace vido {
namespace {

using namespace test;

QString quietRoomCafOf(const QString& name, const Planar& p, double rate)
{
    const QString path = scratchFolder() + "/quiet-" + name + ".caf";
    writeCaf(path, p, rate);
    return path;
}

// Noise of the given RMS per stretch of seconds, one channel.
Planar stretches(const std::vector<std::pair<double, double>>& secondsAndRms, double rate)
{
    Planar all(1, 0);
    uint64_t seed = 1;
    for (auto [seconds, rms] : secondsAndRms)
        all.append(whiteNoise(1, size_t(seconds * rate), rms, seed++));
    return all;
}

TEST(AudioQuietRoom, WindowsAndLengths)
{
    struct Case {
        const char* name;
        double rate;
        double seconds;
        std::optional<AudioQuietRoom::Range> expected;
    };
    const Case cases[] = {
        {"half-second", 48000, 0.5, std::nullopt},
        {"one-window", 48000, 0.7, AudioQuietRoom::Range{0, 0.7}},
        // rate × 0.7 lies just below 30870 in double precision.
        {"cd-rate", 44100, 0.7, AudioQuietRoom::Range{0, 30869 / 44100.0}},
    };
    for (const Case& c : cases) {
        const auto found = AudioQuietRoom::quietestWindow(quietRoomCafOf(c.name, stretches({{c.seconds, 0.01}}, c.rate), c.rate));
        EXPECT_EQ(found, c.expected) << c.name;
    }
    EXPECT_FALSE(AudioQuietRoom::quietestWindow(quietRoomCafOf("silent", Planar(1, 96000), 48000)));
}

TEST(AudioQuietRoom, SkipsDigitalSilenceAndKeepsTheEarlierOfEqualWindows)
{
    // 10.5 s of zeros (15 windows), then loud, quiet floor, loud, the same
    // quiet floor again, loud: the zeros are skipped, the earlier floor kept.
    Planar p = stretches({{10.5, 0}, {0.7, 0.3}, {0.7, 0.001}, {0.7, 0.3}, {0.7, 0}, {0.7, 0.3}}, 48000);
    std::copy_n(p.channels[0].begin() + 16 * 33600, 33600, p.channels[0].begin() + 18 * 33600);
    const auto found = QCoro::waitFor(AudioQuietRoom::find(quietRoomCafOf("speech", p, 48000)));
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(found->start, 16 * 33600 / 48000.0);
    EXPECT_DOUBLE_EQ(found->end, 17 * 33600 / 48000.0);
}

TEST(AudioQuietRoom, OnlyTheFirstChannelDecides)
{
    Planar p(2, 0);
    Planar loudLeft = whiteNoise(2, 33600, 0.3, 1);
    Planar quietLeft = whiteNoise(2, 33600, 0.3, 2);
    for (float& v : quietLeft.channels[0])
        v *= 0.01f;
    p.append(loudLeft);
    p.append(quietLeft);
    const auto found = AudioQuietRoom::quietestWindow(quietRoomCafOf("stereo", p, 48000));
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(found->start, 0.7);
}

TEST(AudioQuietRoom, LongFilesSpreadTheirWindows)
{
    // 1000 s: hop 40000 frames, windows of 33600 with gaps between them.
    const double rate = 48000;
    Planar p = whiteNoise(1, size_t(1000 * rate), 0.1, 3);
    for (size_t i = 700 * 40000; i < 700 * 40000 + 33600; ++i)
        p.channels[0][i] *= 0.5f;
    const auto found = AudioQuietRoom::quietestWindow(quietRoomCafOf("long", p, rate));
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(found->start, 700 * 40000 / rate);
}

TEST(AudioQuietRoom, UnreadableFilesThrowAndStoppingCancels)
{
    EXPECT_ANY_THROW(AudioQuietRoom::quietestWindow(scratchFolder() + "/no-such.caf"));
    std::stop_source stop;
    stop.request_stop();
    const QString path = quietRoomCafOf("cancel", stretches({{2, 0.01}}, 48000), 48000);
    EXPECT_THROW(AudioQuietRoom::quietestWindow(path, stop.get_token()), Cancelled);
}

} // namespace
} // namespace vido
