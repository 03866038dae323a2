#include "audio/engine/dsp/AudioBiquad.h"
#include "audio/engine/dsp/AudioDehum.h"
#include "audio/engine/dsp/AudioEqualizer.h"
#include "audio/engine/dsp/AudioLoudness.h"

#include <complex>
#include <numbers>

using namespace vido;
using Band = AudioEffect::Equalizer::Band;
using Shape = Band::Shape;

namespace {

Band band(Shape shape, double frequency, double gain = 0, double q = Band::defaultQ, bool steep = false)
{
    Band b;
    b.type = shape;
    b.frequency = frequency;
    b.gain = gain;
    b.q = q;
    b.steep = steep;
    return b;
}

// |H| in dB of one section straight from double coefficients.
double responseDB(const double c[5], double f, double fs)
{
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * f / fs);
    return 20 * std::log10(std::abs((c[0] + c[1] * z1 + c[2] * z1 * z1) / (1.0 + c[3] * z1 + c[4] * z1 * z1)));
}

// The design formulas in double (shelf and peak after the audio EQ cookbook).
void designDouble(Shape shape, double f, double gain, double q, double fs, double out[5])
{
    const double w = 2 * std::numbers::pi * f / fs, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
    const double A = std::pow(10.0, gain / 40), beta = 2 * std::sqrt(A) * alpha;
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (shape) {
    case Shape::lowCut: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = b0, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha; break;
    case Shape::highCut: b0 = (1 - c) / 2, b1 = 1 - c, b2 = b0, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha; break;
    case Shape::peak: b0 = 1 + alpha * A, b1 = -2 * c, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * c, a2 = 1 - alpha / A; break;
    case Shape::lowShelf:
        b0 = A * ((A + 1) - (A - 1) * c + beta), b1 = 2 * A * ((A - 1) - (A + 1) * c), b2 = A * ((A + 1) - (A - 1) * c - beta);
        a0 = (A + 1) + (A - 1) * c + beta, a1 = -2 * ((A - 1) + (A + 1) * c), a2 = (A + 1) + (A - 1) * c - beta;
        break;
    case Shape::highShelf:
        b0 = A * ((A + 1) + (A - 1) * c + beta), b1 = -2 * A * ((A - 1) + (A + 1) * c), b2 = A * ((A + 1) + (A - 1) * c - beta);
        a0 = (A + 1) - (A - 1) * c + beta, a1 = 2 * ((A - 1) - (A + 1) * c), a2 = (A + 1) - (A - 1) * c - beta;
        break;
    }
    out[0] = b0 / a0, out[1] = b1 / a0, out[2] = b2 / a0, out[3] = a1 / a0, out[4] = a2 / a0;
}

std::vector<double> logFrequencies(double fs)
{
    std::vector<double> f;
    for (int i = 0; i < 24; ++i)
        f.push_back(20 * std::pow(0.45 * fs / 20, i / 23.0));
    return f;
}

} // namespace

TEST(AudioBiquad, DesignsMatchTheFormulasInMagnitudeAndImpulseResponse)
{
    struct Case {
        const char* name;
        Band band;
        double fs;
        // What the design is held to, after the clamps.
        double f, gain, q;
    };
    const Case cases[] = {
        {"low cut", band(Shape::lowCut, 80), 48000, 80, 0, 0.707},
        {"low shelf", band(Shape::lowShelf, 110, 6), 48000, 110, 6, 0.707},
        {"peak", band(Shape::peak, 1000, -9, 2), 44100, 1000, -9, 2},
        {"high shelf", band(Shape::highShelf, 7500, 4, 0.5), 96000, 7500, 4, 0.5},
        {"high cut", band(Shape::highCut, 12000, 0, 1.5), 48000, 12000, 0, 1.5},
        {"above 20 kHz", band(Shape::peak, 30000, 6), 96000, 20000, 6, 0.707},
        {"above 0.49 fs", band(Shape::peak, 18000, 6), 32000, 15680, 6, 0.707},
        {"below 20 Hz", band(Shape::lowCut, 5), 48000, 20, 0, 0.707},
        {"gain above 18", band(Shape::peak, 2000, 24), 48000, 2000, 18, 0.707},
        {"gain below -18", band(Shape::peak, 2000, -30), 48000, 2000, -18, 0.707},
        {"q below 0.3", band(Shape::peak, 500, 6, 0.1), 48000, 500, 6, 0.3},
        {"q above 10", band(Shape::peak, 500, 6, 50), 48000, 500, 6, 10},
        {"cut ignores gain", band(Shape::highCut, 3000, 12), 48000, 3000, 0, 0.707},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioBiquad section(c.band, c.fs);
        double expected[5];
        designDouble(c.band.type, c.f, c.gain, c.q, c.fs, expected);

        // The stage's impulse response, both the stereo and the single-channel path.
        const size_t length = 1 << 17;
        for (int channels : {1, 2}) {
            std::vector<std::vector<float>> x(static_cast<size_t>(channels), std::vector<float>(length));
            std::vector<float*> ptrs;
            for (auto& ch : x) {
                ch[0] = 1;
                ptrs.push_back(ch.data());
            }
            AudioEffectDSP::Equalizer stage({c.band}, channels, c.fs);
            stage.process(ptrs.data(), static_cast<int>(length));
            for (double f : logFrequencies(c.fs)) {
                const double want = responseDB(expected, f, c.fs);
                if (want < -60)
                    continue;
                EXPECT_NEAR(section.magnitude(f, c.fs), want, 0.05) << f;
                for (const auto& ch : x) {
                    std::complex<double> sum = 0;
                    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * f / c.fs);
                    std::complex<double> z = 1;
                    for (float v : ch) {
                        sum += double(v) * z;
                        z *= step;
                    }
                    EXPECT_NEAR(20 * std::log10(std::abs(sum)), want, 0.05) << f << " Hz, " << channels << " channels";
                }
            }
        }
    }
}

TEST(AudioBiquad, KnownPointsOfEveryShape)
{
    const double fs = 48000;
    EXPECT_NEAR(AudioBiquad(band(Shape::peak, 1000, 9), fs).magnitude(1000, fs), 9, 1e-3);
    EXPECT_NEAR(AudioBiquad(band(Shape::lowShelf, 1000, -12), fs).magnitude(20, fs), -12, 0.05);
    EXPECT_NEAR(AudioBiquad(band(Shape::highShelf, 1000, 12), fs).magnitude(23000, fs), 12, 0.05);
    EXPECT_NEAR(AudioBiquad(band(Shape::lowCut, 1000, 0, M_SQRT1_2), fs).magnitude(1000, fs), -3.01, 0.01);
    EXPECT_NEAR(AudioBiquad(band(Shape::highCut, 1000, 0, M_SQRT1_2), fs).magnitude(1000, fs), -3.01, 0.01);
    for (double f : logFrequencies(fs))
        EXPECT_NEAR(AudioBiquad(band(Shape::peak, 1000, 0), fs).magnitude(f, fs), 0, 1e-5);
    // Far below a high-pass corner the floor holds.
    EXPECT_GE(AudioBiquad(band(Shape::lowCut, 20000), fs).magnitude(0, fs), -240);
}

TEST(AudioBiquad, SteepCutsAreFourthOrderButterworthAndOnlyEightBandsCount)
{
    const double fs = 48000;
    const auto steep = AudioBiquad::design({band(Shape::lowCut, 1000, 0, M_SQRT1_2, true)}, fs);
    ASSERT_EQ(steep.size(), 2);
    double atCorner = 0, octaveDown = 0;
    for (const auto& s : steep) {
        atCorner += s.magnitude(1000, fs);
        octaveDown += s.magnitude(125, fs);
    }
    EXPECT_NEAR(atCorner, -3.01, 0.02);
    EXPECT_NEAR(octaveDown, -72.2, 0.5); // three octaves at 24 dB each
    EXPECT_EQ(AudioBiquad::design({band(Shape::peak, 1000, 3, 1, true)}, fs).size(), 1);
    EXPECT_EQ(AudioBiquad::design(QList<Band>(9, band(Shape::peak, 1000, 3)), fs).size(), 8);
    EXPECT_TRUE(AudioBiquad::design({}, fs).isEmpty());
}

TEST(AudioBiquad, KWeightingAt48kHzIsTheReferenceFilter)
{
    const auto k = AudioLoudness::Meter::coefficients(48000);
    const double reference[10] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585,
                                  1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(k[static_cast<size_t>(i)], reference[i], 1e-6) << i;
}

TEST(AudioDehum, NotchesReachTheirDepthAtEveryRate)
{
    for (double fs : {44100.0, 48000.0, 96000.0}) {
        ASSERT_EQ(AudioDehum(false, 4, 1, 36, fs).frequencies(), (std::vector<double>{50, 100, 150, 200, 250}));
        for (double f : {50.0, 100.0, 150.0, 200.0, 250.0}) {
            AudioDehum dehum(false, 4, 1, 36, fs);
            // A long steady tone at the notch; measured after the notch has settled.
            const size_t n = static_cast<size_t>(fs * 4);
            std::vector<float> x(n);
            for (size_t i = 0; i < n; ++i)
                x[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * f * double(i) / fs));
            float* p = x.data();
            dehum.process(&p, static_cast<int>(n));
            double sum = 0;
            for (size_t i = n / 2; i < n; ++i)
                sum += double(x[i]) * x[i];
            const double level = 10 * std::log10(sum / double(n - n / 2) / 0.125);
            EXPECT_NEAR(level, -36, 0.1) << fs << " Hz rate, notch at " << f;
        }
    }
}

TEST(AudioDehum, HarmonicsAndRatesBoundTheNotches)
{
    EXPECT_EQ(AudioDehum(false, 20, 1, 36, 48000).frequencies().size(), 9);
    EXPECT_EQ(AudioDehum(false, -1, 1, 36, 48000).frequencies(), std::vector<double>{50});
    EXPECT_EQ(AudioDehum(true, 8, 1, 36, 400).frequencies(), (std::vector<double>{60, 120, 180}));
    // Strength 0 dB: sections run but pass everything.
    AudioDehum flat(false, 4, 1, 0, 48000);
    std::vector<float> x(4800, 0.25f);
    float* p = x.data();
    flat.process(&p, 4800);
    EXPECT_NEAR(x.back(), 0.25f, 1e-6);
}
