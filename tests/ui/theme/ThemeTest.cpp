#include "ui/theme/Theme.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

TEST(Theme, SpectrumPaletteTruncatesBetweenStops)
{
    struct Case {
        int index;
        std::array<int, 4> rgba;
    };
    const Case cases[] = {
        {0, {15, 13, 28, 0}},    {1, {15, 13, 29, 0}},      {64, {44, 37, 106, 0}},   {128, {104, 62, 186, 0}},
        {192, {230, 109, 103, 0}}, {254, {254, 224, 160, 0}}, {255, {255, 226, 161, 0}},
    };
    const auto& palette = Theme::Workshop::spectrumPalette();
    ASSERT_EQ(palette.size(), 256u);
    for (const Case& c : cases) {
        std::array<unsigned char, 4> bytes;
        std::memcpy(bytes.data(), &palette[c.index], 4); // red, green, blue, 0 in memory
        EXPECT_EQ((std::array<int, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}), c.rgba) << c.index;
    }
}

TEST(Theme, SpectrumLegendRunsThroughFivePaletteColours)
{
    const QGradientStops stops = Theme::Workshop::spectrumLegend().stops();
    const QStringList expected = {"#0f0d1c", "#2c256a", "#683eba", "#e66d67", "#ffe2a1"};
    ASSERT_EQ(stops.size(), expected.size());
    for (qsizetype i = 0; i < stops.size(); ++i) {
        EXPECT_DOUBLE_EQ(stops[i].first, i / 4.0);
        EXPECT_EQ(stops[i].second.name(), expected[i]);
    }
}

TEST(Theme, ColoursFromHexAndOpacities)
{
    EXPECT_EQ(Theme::colorFromHex(0xA196FF), Theme::Editor::accentLight);
    EXPECT_EQ(Theme::colorFromHex(0xFF8589), Theme::Editor::dangerLight);
    EXPECT_EQ(Theme::colorFromHex(0x3FCF95), Theme::success);
    EXPECT_EQ(Theme::colorFromHex(0xFF3FCF95), Theme::success); // higher bits ignored

    QColor tint = Theme::accent;
    tint.setAlphaF(0.14f);
    EXPECT_EQ(Theme::Editor::accentTint, tint);
    EXPECT_EQ(Theme::Editor::accentTint.rgb(), Theme::accent.rgb());
    EXPECT_NEAR(Theme::hairline.alphaF(), 0.06, 1e-4);
    EXPECT_NEAR(Theme::Shadow::color.alphaF(), 0.55, 1e-4);
}

TEST(Theme, BackdropSwatchesByName)
{
    EXPECT_FALSE(Theme::Editor::backdropGradients(QStringLiteral("image")));
    EXPECT_EQ(Theme::Editor::backdropGradients(QStringLiteral("black")), QList<QColor>{QColor(Qt::black)});
    const auto nebula = Theme::Editor::backdropGradients(QStringLiteral("nebula"));
    ASSERT_TRUE(nebula);
    EXPECT_EQ(*nebula, (QList<QColor>{QColor("#2E3F7E"), QColor("#141628"), QColor("#8A3B5E")}));
}

TEST(Theme, FontsAreInterByPixelSize)
{
    const QFont title = Theme::TypeScale::title.font();
    EXPECT_EQ(title.family(), QStringLiteral("Inter"));
    EXPECT_EQ(title.pixelSize(), 24);
    EXPECT_EQ(title.weight(), QFont::Bold);
    EXPECT_EQ(Theme::TypeScale::bodyEmphasis.font().weight(), QFont::DemiBold);
    EXPECT_EQ(Theme::TypeScale::mono.font().styleHint(), QFont::Monospace);
}

TEST(Theme, MotionSpringSettlesAtItsTargetAndQuickIsAShortEaseOut)
{
    const Theme::Animation& spring = Theme::Motion::spring();
    const QEasingCurve curve = spring.easingCurve();
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    double peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, curve.valueForProgress(i / 100.0));
    EXPECT_GT(peak, 1.0);   // a damping fraction below 1 overshoots a little
    EXPECT_LT(peak, 1.01);
    EXPECT_LT(std::abs(curve.valueForProgress(0.95) - 1), 0.005);
    EXPECT_EQ(Theme::Motion::quick().durationMs(), 120);
}

} // namespace
