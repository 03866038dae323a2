#include "audio/workshop/edits/LoudnessEdits.h"

#include <gtest/gtest.h>

namespace vido::LoudnessEdits {
namespace {

AudioLoudness measured(std::optional<double> integrated, std::optional<double> truePeak)
{
    return {.integrated = integrated, .truePeak = truePeak};
}

TEST(LoudnessEdits, GainsOfBothActions)
{
    struct Case {
        AudioLoudness raw;
        bool peak;
        double dB;
        bool limited;
    };
    const Case cases[] = {
        {measured(std::nullopt, -30), true, 20, true},  // −1 − (−30) = 29, capped
        {measured(-20, -6), true, 5, false},
        {measured(-20, -6), false, 4, false},           // target −16
        {measured(-10, -0.5), false, -6, false},        // louder: no lower bound
        {measured(-50, -30), false, 20, true},
        {measured(std::nullopt, -40), false, 20, true}, // without integrated: by the true peak
        {measured(std::nullopt, -30), false, 0, false},
    };
    for (const Case& c : cases) {
        const std::optional<Gain> result = gain(c.raw, c.peak, -16);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->dB, c.dB);
        EXPECT_EQ(result->limited, c.limited);
    }
    // Nothing measurable: nothing to write.
    EXPECT_FALSE(gain(measured(-20, std::nullopt), true, -16));
}

TEST(LoudnessEdits, ClipGainOrRegion)
{
    AudioTrackEdits edits;
    edits.normalizationLimited = true;
    apply(edits, {-6, false}, std::nullopt);
    EXPECT_EQ(edits.clipGainDB, -6);
    EXPECT_FALSE(edits.normalizationLimited); // removed, never stored as false
    apply(edits, {20, true}, std::nullopt);
    EXPECT_EQ(edits.clipGainDB, 20);
    EXPECT_EQ(edits.normalizationLimited, true);

    // A selection with clip gain 3 and G = 4: a region of +1; the clip gain stays.
    AudioTrackEdits selected;
    selected.clipGainDB = 3;
    const AudioLoudness::Range range{2, 5};
    apply(selected, {4, false}, range);
    ASSERT_EQ(selected.regions.size(), 1);
    EXPECT_EQ(selected.regions[0].gainDB, 1);
    EXPECT_EQ(std::pair(selected.regions[0].start, selected.regions[0].end), std::pair(2.0, 5.0));
    EXPECT_FALSE(selected.regions[0].mute);
    EXPECT_EQ(selected.clipGainDB, 3);
    // Pressed again on the same range: the range stays at G in total.
    apply(selected, {4, false}, range);
    ASSERT_EQ(selected.regions.size(), 2);
    EXPECT_EQ(3 + selected.regions[0].gainDB + selected.regions[1].gainDB, 4);
    // A region covering only part of the range does not count.
    apply(selected, {4, false}, AudioLoudness::Range{1, 5});
    EXPECT_EQ(selected.regions[2].gainDB, 1);
}

} // namespace
} // namespace vido::LoudnessEdits
