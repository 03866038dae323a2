#include "audio/workshop/core/SpectrumReadout.h"

#include "model/SecondsRange.h"
#include "render/timing/ProjectCursorTiming.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using test::seconds;

// Material 0 … 10 s placed at output 2 s of a plain minute.
AudioWorkshopTiming placed() { return {cursorTiming(EditingProject(), seconds(0, 60)), 2, 0, 10, false}; }

// Ten frames over 10 s; bin b of frame k holds the byte 2 × b + k.
AudioSpectrogram ramp()
{
    AudioSpectrogram spectrogram;
    spectrogram.duration = 10;
    spectrogram.maximumFrequency = 20000;
    for (int k = 0; k < 10; ++k) {
        for (int b = 0; b < 96; ++b)
            spectrogram.bytes.append(char(2 * b + k));
    }
    return spectrogram;
}

TEST(SpectrumReadout, TextBinAndPlacement)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const AudioSpectrogram spectrogram = ramp();
    // The viewport shows output 0 … 12 s on 1200 × 96 points: 1 point = 10 ms.
    const QSizeF size(1200, 96);
    struct Case {
        QPointF point;
        QString text;
        QPointF at;
    };
    // Top row (also r = 0.005): the top bin, byte 195 at material 5 s.
    // Bottom edge: bin 0. Near the right and bottom edges the text keeps
    // 144 and 18 points away.
    const Case cases[] = {
        {{700, 0}, QStringLiteral("20.000 Hz · -21,2 dB"), {700, 0}},
        {{700, 0.48}, QStringLiteral("20.000 Hz · -21,2 dB"), {700, 0.48}},
        {{700, 96}, QStringLiteral("20 Hz · -88,2 dB"), {700, 78}},
        {{1150, 95}, QStringLiteral("20 Hz · -86,8 dB"), {1056, 78}},
    };
    for (const Case& c : cases) {
        const auto readout = spectrumReadout(spectrogram, placed(), 0, 12, c.point, size, german);
        ASSERT_TRUE(readout) << c.text.toStdString();
        EXPECT_EQ(readout->text, c.text);
        EXPECT_EQ(readout->at, c.at) << c.text.toStdString();
    }
    // Bytes 0 and 255 read as −90,0 and 0,0 dB.
    AudioSpectrogram extremes;
    extremes.duration = 1;
    extremes.maximumFrequency = 8000;
    extremes.bytes = QByteArray(95, '\0') + QByteArray(1, char(255));
    const auto placedOne = AudioWorkshopTiming{cursorTiming(EditingProject(), seconds(0, 60)), 0, 0, 1, false};
    EXPECT_EQ(spectrumReadout(extremes, placedOne, 0, 1, {10, 0}, size, german)->text,
              QStringLiteral("8.000 Hz · 0,0 dB"));
    EXPECT_EQ(spectrumReadout(extremes, placedOne, 0, 1, {10, 96}, size, german)->text,
              QStringLiteral("20 Hz · -90,0 dB"));

    // Before the material, after the spectrogram, or an empty view: nothing.
    EXPECT_FALSE(spectrumReadout(spectrogram, placed(), 0, 12, {100, 10}, size, german));
    AudioSpectrogram shorter = spectrogram;
    shorter.duration = 4;
    EXPECT_FALSE(spectrumReadout(shorter, placed(), 0, 12, {700, 10}, size, german));
    EXPECT_FALSE(spectrumReadout(spectrogram, placed(), 0, 12, {700, 10}, {0, 96}, german));
}

TEST(SpectrumReadout, RasterKeyFollowsPlacementNotHover)
{
    const AudioWorkshopTiming timing = placed();
    const SpectrumRasterKey key(QStringLiteral("/a.caf"), timing, 0, 12, 800.7);
    EXPECT_EQ(key.width, 800);
    EXPECT_EQ(key.mapping, (QList<double>{0, 60, 1}));
    EXPECT_EQ(SpectrumRasterKey(QStringLiteral("/a.caf"), timing, 0, 12, 800.2), key);
    EXPECT_EQ(SpectrumRasterKey(QStringLiteral("/a.caf"), timing, 0, 12, 4000).width, 1600);
    EXPECT_EQ(SpectrumRasterKey(QStringLiteral("/a.caf"), timing, 0, 12, 0.4).width, 1);

    // A sync shift, a clip move or a new viewport paints again.
    AudioWorkshopTiming synced = timing;
    synced.offset += 0.12;
    AudioWorkshopTiming trimmed = timing;
    trimmed.materialStart = 1;
    AudioWorkshopTiming looping = timing;
    looping.repeats = true;
    for (const AudioWorkshopTiming& other : {synced, trimmed, looping})
        EXPECT_NE(SpectrumRasterKey(QStringLiteral("/a.caf"), other, 0, 12, 800), key);
    EXPECT_NE(SpectrumRasterKey(QStringLiteral("/a.caf"), timing, 0.01, 12, 800), key);
}

} // namespace
} // namespace vido
