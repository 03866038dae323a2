#include "audio/effects/core/AudioEffectProbe.h"
#include "audio/effects/core/EQGeometry.h"
#include "audio/effects/core/TransferCurves.h"
#include "audio/engine/dsp/AudioBiquad.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Band = AudioEffect::Equalizer::Band;
using Shape = Band::Shape;

Band band(Shape type, double frequency, double gain, double q = 0.707, bool steep = false)
{
    Band made;
    made.type = type;
    made.frequency = frequency;
    made.gain = gain;
    made.q = q;
    made.steep = steep;
    return made;
}

TEST(AudioEffectProbe, ThePlayheadEntersTheKeyInEighths)
{
    const struct {
        std::optional<double> time;
        std::optional<qint64> interval;
    } cases[] = {{1.124, 8}, {1.126, 9}, {1.249, 9}, {-0.1, 0}, {0, 0}, {std::nan(""), std::nullopt},
                 {INFINITY, std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(AudioEffectProbe::interval(c.time), c.interval) << c.time.value_or(-999);

    AudioEffectProbe probe{std::nullopt, QStringLiteral("recording-0"), nullptr, 1.01, {AudioEffect(GateEffect{})}};
    const AudioEffectProbe::Key key = probe.key();
    probe.time = 1.1;
    EXPECT_EQ(probe.key(), key);
    probe.effects[0].bypass = true;
    EXPECT_NE(probe.key(), key);
    probe.effects[0].bypass = false;
    probe.track.reset();
    EXPECT_NE(probe.key(), key);
}

TEST(EQGeometry, CurveIsTheSumOfTheSectionsWithinTheChart)
{
    const QSizeF size(300, 112);
    // No bands: a flat line at half the height.
    for (const QPointF& point : EQGeometry::curve({}, 48000, size))
        EXPECT_DOUBLE_EQ(point.y(), 56);
    const QList<Band> bands{band(Shape::peak, 1000, 12, 1), band(Shape::lowCut, 80, 0, 0.707, true),
                            band(Shape::highShelf, 8000, -30)};
    const std::vector<QPointF> curve = EQGeometry::curve(bands, 48000, size);
    ASSERT_EQ(curve.size(), 101u);
    EXPECT_DOUBLE_EQ(curve.front().x(), 0);
    EXPECT_DOUBLE_EQ(curve.back().x(), 300);
    const QList<AudioBiquad> sections = AudioBiquad::design(bands, 48000);
    EXPECT_EQ(sections.size(), 4); // the steep cut is two sections
    for (int i : {0, 37, 50, 100}) {
        const double f = 20 * std::pow(1000.0, i / 100.0);
        double sum = 0;
        for (const AudioBiquad& s : sections)
            sum += s.magnitude(f, 48000);
        EXPECT_NEAR(curve[size_t(i)].y(), 112 * std::clamp(0.5 - sum / 36, 0.0, 1.0), 1e-9) << i;
    }
    EXPECT_EQ(curve.front().y(), 112) << "the cut is clamped to the bottom";
    EXPECT_EQ(EQGeometry::curve(bands, 48000, size, 1000).size(), 1000u);
}

TEST(EQGeometry, SpectrumSkipsBinZeroAndEndsAtTwentyKilohertz)
{
    const QSizeF size(200, 90);
    std::vector<float> levels(1024, -45.f);
    levels[0] = 0; // the constant component is not drawn
    const std::vector<QPointF> path = EQGeometry::spectrum(levels, 48000, size);
    EXPECT_EQ(path.front(), QPointF(0, 90));
    // Bins up to 20 kHz at 48 kHz: k ≤ 853.
    EXPECT_EQ(path.size(), 1u + 853u);
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_DOUBLE_EQ(path[i].y(), 45);
    EXPECT_EQ(EQGeometry::spectrum({-3.f}, 48000, size).size(), 1u);
    EXPECT_DOUBLE_EQ(EQGeometry::spectrumY(-200, 90), 90);
    EXPECT_DOUBLE_EQ(EQGeometry::spectrumY(6, 90), 0);
}

TEST(EQGeometry, HandlesDragScrollResetAndAdd)
{
    const QSizeF size(300, 120);
    QList<Band> bands{band(Shape::highCut, 5000, 4, 2, true), band(Shape::peak, 1000, 0)};
    const Uuid first = bands[0].id;
    struct Drag {
        QPointF at;
        double frequency;
        double gain;
    } drags[] = {{{0, 60}, 20, 0},     {{300, 60}, 20000, 0},   {{-50, -40}, 20, 18},
                 {{400, 500}, 20000, -18}, {{150, 30}, 20 * std::sqrt(1000.0), 9}};
    for (const Drag& d : drags) {
        const auto moved = EQGeometry::dragged(bands, first, d.at, size);
        ASSERT_TRUE(moved);
        EXPECT_NEAR((*moved)[0].frequency, d.frequency, 1e-9);
        EXPECT_NEAR((*moved)[0].gain, d.gain, 1e-9);
        EXPECT_EQ((*moved)[0].type, Shape::highCut) << "cut filters take the gain too";
    }
    EXPECT_FALSE(EQGeometry::dragged(bands, Uuid::create(), {10, 10}, size)) << "a band gone mid-drag";

    // The hit square is 24 points, the last drawn band wins.
    const QPointF centre = EQGeometry::handleCentre(bands[1], size);
    EXPECT_EQ(EQGeometry::bandAt(bands, centre + QPointF(11, -11), size), bands[1].id);
    EXPECT_FALSE(EQGeometry::bandAt(bands, centre + QPointF(13, 0), size));

    // The wheel changes Q only, within 0.3 … 10.
    QList<Band> turned = bands;
    for (int i = 0; i < 200; ++i)
        turned = EQGeometry::scrolled(turned, first, 20).value_or(turned);
    EXPECT_DOUBLE_EQ(turned[0].q, 10);
    EXPECT_FALSE(EQGeometry::scrolled(turned, first, 20));
    for (int i = 0; i < 400; ++i)
        turned = EQGeometry::scrolled(turned, first, -20).value_or(turned);
    EXPECT_DOUBLE_EQ(turned[0].q, 0.3);
    EXPECT_EQ(turned[0].frequency, 5000);
    EXPECT_EQ(EQGeometry::scrollTarget(bands, std::nullopt), first);
    EXPECT_EQ(EQGeometry::scrollTarget({}, std::nullopt), std::nullopt);

    const auto reset = EQGeometry::reset(bands, first);
    ASSERT_TRUE(reset);
    EXPECT_EQ((*reset)[0].id, first);
    EXPECT_EQ((*reset)[0].type, Shape::highCut);
    EXPECT_EQ((*reset)[0].frequency, 1000);
    EXPECT_EQ((*reset)[0].gain, 0);
    EXPECT_EQ((*reset)[0].q, 0.707);
    EXPECT_FALSE((*reset)[0].steep);
    EXPECT_EQ((*reset)[1], bands[1]);

    QList<Band> eight = bands;
    while (const auto more = EQGeometry::added(eight))
        eight = *more;
    EXPECT_EQ(eight.size(), 8) << "a ninth band is refused";
    EXPECT_EQ(eight.back().type, Shape::peak);
    eight.push_back(band(Shape::peak, 100, 3)); // from a stored chain: kept, not shown
    EXPECT_EQ(EQGeometry::shownBand(eight, eight.back().id), nullptr);
    EXPECT_FALSE(EQGeometry::bandAt(eight, EQGeometry::handleCentre(eight.back(), size), size));
}

TEST(TransferCurves, StaticCurvesOfTheThreeDynamics)
{
    AudioEffect::Compressor compressor;
    compressor.ratio = 1;
    compressor.knee = 12;
    AudioEffect::Gate gate;
    gate.threshold = -40;
    gate.range = 100;
    AudioEffect::DeEsser deEsser;
    deEsser.threshold = -30;
    deEsser.reduction = 0;
    const QSizeF size(72, 48);
    auto identity = [&](const TransferCurves::Transfer& transfer) {
        const auto path = TransferCurves::path(transfer, size);
        EXPECT_EQ(path.size(), 73u);
        for (int i = 0; i <= 72; ++i)
            EXPECT_NEAR(path[size_t(i)].y(), size.height() * (72 - i) / 72, 1e-9) << i;
    };
    identity(TransferCurves::of(AudioEffect::Parameters(compressor)));
    identity(TransferCurves::of(AudioEffect::Parameters(deEsser)));
    gate.range = 0;
    identity(TransferCurves::of(AudioEffect::Parameters(gate)));
    EXPECT_FALSE(TransferCurves::of(AudioEffect::Parameters(AudioEffect::Limiter{})));

    // Knee 0: a hard corner at the threshold, the ratio above it.
    compressor.ratio = 4;
    compressor.knee = 0;
    compressor.threshold = -20;
    compressor.makeup = 12; // not part of the curve
    EXPECT_DOUBLE_EQ(TransferCurves::compressor(compressor, -20), -20);
    EXPECT_DOUBLE_EQ(TransferCurves::compressor(compressor, -30), -30);
    EXPECT_DOUBLE_EQ(TransferCurves::compressor(compressor, 0), -15);
    // Gate at 100 dB: below its threshold along the bottom edge.
    gate.range = 100;
    const auto gated = TransferCurves::path(TransferCurves::of(AudioEffect::Parameters(gate)), size);
    EXPECT_DOUBLE_EQ(gated[31].y(), 48); // −41 dB in
    EXPECT_DOUBLE_EQ(gated[32].y(), 48.0 * 40 / 72); // −40 dB passes
    // De-esser: flat at the threshold until the overshoot passes the reduction.
    deEsser.reduction = 6;
    EXPECT_DOUBLE_EQ(TransferCurves::deEsser(deEsser, -27), -30);
    EXPECT_DOUBLE_EQ(TransferCurves::deEsser(deEsser, -10), -16);
    EXPECT_DOUBLE_EQ(TransferCurves::deEsser(deEsser, -40), -40);
}

} // namespace
} // namespace vido
