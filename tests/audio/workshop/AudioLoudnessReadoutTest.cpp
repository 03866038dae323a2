#include "audio/workshop/AudioLoudnessReadout.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(AudioLoudnessReadout, ValuesLineInTheCurrentLocale)
{
    EXPECT_EQ(AudioLoudnessReadout::valuesLine({-14.2, -13.94, -14.0, 5.1, -1.3}),
              "M -14,2 · S -13,9 · I -14,0 LUFS · LRA 5,1 LU · -1,3 dBTP");
    EXPECT_EQ(AudioLoudnessReadout::valuesLine({}), "M — · S — · I — LUFS · LRA — LU · — dBTP");
    EXPECT_EQ(AudioLoudnessReadout::number(0.0), "0,0");
    EXPECT_EQ(AudioLoudnessReadout::spokenLine({-14.2, -13.9, -14.0, 5.1, -1.3}),
              "Momentan -14,2, kurzzeitig -13,9, integriert -14,0 LUFS, Dynamik 5,1 LU, Spitzenpegel -1,3 dBTP");
}

TEST(AudioLoudnessReadout, WarnsOnlyWhenTheTargetOrCeilingIsClearlyMissed)
{
    AudioNormalization podcast;
    podcast.target = AudioNormalization::Target::custom;
    podcast.customLUFS = -16;
    podcast.ceiling = -1;
    struct Case {
        const char* name;
        AudioLoudness values;
        std::optional<AudioNormalization> settings;
        bool warns;
    };
    const QList<Case> cases{
        {"no settings", {.integrated = -40, .truePeak = 3}, std::nullopt, false},
        {"exactly 2 LU off", {.integrated = -18.0, .truePeak = -3}, podcast, false},
        {"2.1 LU off", {.integrated = -18.1, .truePeak = -3}, podcast, true},
        {"peak a thousandth above the ceiling", {.integrated = -16, .truePeak = -0.999}, podcast, false},
        {"peak clearly above the ceiling", {.integrated = -16, .truePeak = -0.99}, podcast, true},
        {"nothing measured", {}, podcast, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AudioLoudnessReadout::warns(c.values, c.settings), c.warns) << c.name;
}

} // namespace
} // namespace vido
