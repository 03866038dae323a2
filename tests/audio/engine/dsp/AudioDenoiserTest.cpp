#include "audio/engine/dsp/AudioDenoiser.h"
#include "audio/engine/dsp/AudioNoiseProfile.h"
#include "audio/engine/dsp/AudioSpectrumFFT.h"
#include "Signals.h"

#include <QTemporaryDir>
#include <complex>

using namespace vido;
using namespace vido::test;

namespace {

// Level of a frequency band in dB from a long DFT-free estimate: the power of
// the output of a plain FFT over the settled part, per bin.
std::vector<double> binPowers(const std::vector<float>& x, size_t from, int n)
{
    auto fft = AudioSpectrumFFT::ofSize(n);
    AlignedFloats frame(static_cast<size_t>(n)), power(static_cast<size_t>(n / 2));
    std::vector<double> sum(static_cast<size_t>(n / 2));
    int frames = 0;
    for (size_t pos = from; pos + static_cast<size_t>(n) <= x.size(); pos += static_cast<size_t>(n), ++frames) {
        std::copy(x.begin() + long(pos), x.begin() + long(pos) + n, frame.begin());
        fft.power(frame.data(), power.data());
        for (int k = 0; k < n / 2; ++k)
            sum[static_cast<size_t>(k)] += power[static_cast<size_t>(k)];
    }
    for (double& s : sum)
        s /= frames;
    return sum;
}

double bandDB(const std::vector<double>& powers, double low, double high, double rate, int n)
{
    double sum = 0;
    for (size_t k = 0; k < powers.size(); ++k) {
        const double f = double(k) * rate / n;
        if (f >= low && f < high)
            sum += powers[k];
    }
    return 10 * std::log10(sum);
}

AudioSpectralRegion region(double start, double end, double low, double high, double gainDB)
{
    AudioSpectralRegion r;
    r.start = start, r.end = end, r.low = low, r.high = high, r.gainDB = gainDB;
    return r;
}

} // namespace

TEST(AudioSpectrumFFT, SizesFollowTheRate)
{
    const std::pair<double, int> cases[] = {{44100, 2048}, {48000, 2048}, {96000, 4096}, {192000, 8192}, {16000, 512}, {8000, 256}, {384000, 8192}};
    for (auto [rate, size] : cases)
        EXPECT_EQ(AudioSpectrumFFT::sizeFor(rate), size) << rate;
}

TEST(AudioSpectrumFFT, PackedSpectrumAndRoundTripScaleAgainstAPlainDFT)
{
    for (int n = 256; n <= 32768; n *= 2) {
        auto fft = AudioSpectrumFFT::ofSize(n);
        std::mt19937 random(static_cast<unsigned>(n));
        std::uniform_real_distribution<float> uniform(-1, 1);
        AlignedFloats x(static_cast<size_t>(n));
        for (float& v : x)
            v = uniform(random);
        const std::vector<float> input(x.begin(), x.end());
        // A handful of bins (DC, Nyquist, a few between) checked in double.
        const int bins[] = {0, 1, 7, n / 3, n / 2 - 1, n / 2};
        std::vector<std::complex<double>> expected;
        for (int k : bins) {
            std::complex<double> sum = 0;
            for (int i = 0; i < n; ++i)
                sum += double(input[static_cast<size_t>(i)]) * std::polar(1.0, -2 * std::numbers::pi * double(k) * i / n);
            expected.push_back(sum);
        }
        const double tolerance = 1e-5 * n;
        fft.transform(x.data(), true, [&](float* re, float* im) {
            EXPECT_NEAR(re[0], 2 * expected[0].real(), tolerance) << n;
            EXPECT_NEAR(im[0], 2 * expected[5].real(), tolerance) << n;
            for (int j = 1; j < 5; ++j) {
                EXPECT_NEAR(re[bins[j]], 2 * expected[static_cast<size_t>(j)].real(), tolerance) << n << " bin " << bins[j];
                EXPECT_NEAR(im[bins[j]], 2 * expected[static_cast<size_t>(j)].imag(), tolerance) << n << " bin " << bins[j];
            }
        });
        for (int i = 0; i < n; i += 17)
            ASSERT_NEAR(x[static_cast<size_t>(i)], 2.0 * n * input[static_cast<size_t>(i)], 1e-3 * n) << n;
    }
}

TEST(AudioSpectrumFFT, PowersOfChosenBinsAddUpAsTheWholeSpectrumHasThem)
{
    const int n = 2048;
    auto fft = AudioSpectrumFFT::ofSize(n);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> uniform(-1, 1);
    AlignedFloats input(static_cast<size_t>(n));
    for (float& v : input)
        v = uniform(random);
    AlignedFloats frame(static_cast<size_t>(n));
    std::copy(input.begin(), input.end(), frame.begin());
    AlignedFloats power(static_cast<size_t>(n / 2));
    fft.power(frame.data(), power.data());

    // DC, neighbours, a repeated bin and the last below Nyquist, added twice
    // onto a non-zero start; the frame comes windowed as `power` windows it.
    const int bins[] = {0, 1, 1, 2, 300, n / 2 - 1};
    float sums[std::size(bins)];
    std::fill(std::begin(sums), std::end(sums), 0.5f);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i)
            frame[static_cast<size_t>(i)] = input[static_cast<size_t>(i)] * fft.window()[i];
        fft.addPowers(frame.data(), bins, sums);
    }
    for (size_t j = 0; j < std::size(bins); ++j)
        EXPECT_FLOAT_EQ(sums[j], 0.5f + 2 * power[static_cast<size_t>(bins[j])]) << "bin " << bins[j];
}

TEST(AudioDenoiser, LowersNoiseAndKeepsTheTone)
{
    const double rate = 48000;
    const double noiseRms = amplitude(-50);
    // The profile learned from 2 s of the noise alone.
    QTemporaryDir dir;
    const QString noisePath = dir.filePath(QStringLiteral("noise.caf"));
    writeCaf(noisePath, whiteNoise(1, static_cast<size_t>(2 * rate), noiseRms, 3), rate);
    const auto profile = AudioNoiseProfile::learnNow(noisePath, 0, 2, false, {});
    AudioEffect::Denoise parameters;
    parameters.profile = profile;

    auto input = sine({-20}, 6, 1000, rate);
    const auto noisy = whiteNoise(1, input.frames(), noiseRms, 4);
    for (size_t i = 0; i < input.frames(); ++i)
        input.channels[0][i] += noisy.channels[0][i];
    auto output = input;
    AudioDenoiser denoiser(parameters, 1, rate);
    ASSERT_EQ(denoiser.latency(), 2048);
    inBlocks(output, {1000, 4096, 333}, [&](float* const* ch, int n) { denoiser.process(ch, n); });

    const int n = 2048;
    const size_t settle = static_cast<size_t>(rate); // skip the first second
    const auto before = binPowers(input.channels[0], settle - n, n);
    const auto after = binPowers(output.channels[0], settle, n);
    EXPECT_LE(bandDB(after, 2000, 8000, rate, n) - bandDB(before, 2000, 8000, rate, n), -15);
    EXPECT_NEAR(bandDB(after, 900, 1100, rate, n), bandDB(before, 900, 1100, rate, n), 0.5);
    // No shift beyond the reported latency: the tone lines up sample for sample.
    double err = 0, ref = 0;
    for (size_t i = settle; i < output.frames(); ++i) {
        const double want = input.channels[0][i - n] - noisy.channels[0][i - n];
        err += (output.channels[0][i] - want) * (output.channels[0][i] - want);
        ref += want * want;
    }
    EXPECT_LT(10 * std::log10(err / ref), -20);
}

TEST(AudioDenoiser, RegionModeWithoutActiveRegionIsADelay)
{
    auto input = whiteNoise(2, 48000, 0.1, 9);
    auto output = input;
    AudioDenoiser regions({region(5, 6, 100, 200, -60)}, 2, 48000);
    inBlocks(output, {777}, [&](float* const* ch, int n) { regions.process(ch, n); });
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 2048; i < input.frames(); ++i)
            ASSERT_NEAR(output.channels[c][i], input.channels[c][i - 2048], 1e-6) << i;
    }
}

TEST(AudioDenoiser, RegionAttenuatesItsBoxWithRamps)
{
    const double rate = 48000;
    const int n = 2048;
    Planar input = sine({-6}, 3, 1500, rate);
    const auto outside = sine({-6}, 3, 5000, rate);
    for (size_t i = 0; i < input.frames(); ++i)
        input.channels[0][i] += outside.channels[0][i];
    auto output = input;
    AudioDenoiser denoiser({region(1, 2, 1000, 2000, -60), region(0.5, 0.6, NAN, 20, -60), region(0, 3, 3000, 3000, -60)}, 1, rate);
    denoiser.process(output.pointers().data(), static_cast<int>(output.frames()));
    // Around 1.5 s (output delayed by N): the 1.5 kHz tone is 60 dB down, 5 kHz untouched.
    const size_t at = static_cast<size_t>(1.4 * rate) + n;
    const auto before = binPowers(input.channels[0], at - n, n);
    const auto after = binPowers(std::vector<float>(output.channels[0].begin(), output.channels[0].begin() + long(at + 4 * n)), at, n);
    EXPECT_NEAR(bandDB(after, 1400, 1600, rate, n) - bandDB(before, 1400, 1600, rate, n), -60, 1);
    EXPECT_NEAR(bandDB(after, 4900, 5100, rate, n) - bandDB(before, 4900, 5100, rate, n), 0, 0.05);
}
