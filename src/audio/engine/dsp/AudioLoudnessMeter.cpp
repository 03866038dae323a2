#include "audio/engine/dsp/AudioLoudness.h"

#include "audio/engine/dsp/AudioEffectDSP.h"
#include "audio/engine/dsp/AudioOversampling.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <smmintrin.h>

namespace vido {

namespace {

constexpr int historyLength = AudioOversampling::taps - 1;
// Window loudness of −70 LUFS.
constexpr double absoluteGate = 1.1724653045822981e-7;

double loudnessOf(double energy) { return -0.691 + 10 * std::log10(energy); }

float largestMagnitude(const float* x, int count)
{
    __m128 best = _mm_setzero_ps();
    const __m128 sign = _mm_set1_ps(-0.0f);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        best = _mm_max_ps(best, _mm_andnot_ps(sign, _mm_loadu_ps(x + i)));
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, best);
    float result = std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
    for (; i < count; ++i)
        result = std::max(result, std::abs(x[i]));
    return result;
}

} // namespace

std::array<double, 10> AudioLoudness::Meter::coefficients(double fs)
{
    std::array<double, 10> c{};
    {
        const double K = std::tan(5284.078578647628 / fs);
        const double Q = 0.7071752369554196;
        const double Vh = 1.5848647011308556;
        const double Vb = 1.2587209302325617;
        const double a0 = 1 + K / Q + K * K;
        c[0] = (Vh + Vb * K / Q + K * K) / a0;
        c[1] = 2 * (K * K - Vh) / a0;
        c[2] = (Vh - Vb * K / Q + K * K) / a0;
        c[3] = 2 * (K * K - 1) / a0;
        c[4] = (1 - K / Q + K * K) / a0;
    }
    {
        const double K = std::tan(119.8061151453059 / fs);
        const double Q = 0.5003270373238773;
        const double a0 = 1 + K / Q + K * K;
        c[5] = 1;
        c[6] = -2;
        c[7] = 1;
        c[8] = 2 * (K * K - 1) / a0;
        c[9] = (1 - K / Q + K * K) / a0;
    }
    return c;
}

AudioLoudness::Meter::Meter(int channels, double rate)
    : k_(coefficients(rate))
    , rate_(rate)
    , interval_(std::max(1, static_cast<int>(std::round(rate / 10))))
    , channels_(std::max(channels, 0))
    , delays_(static_cast<size_t>(channels_))
    , histories_(static_cast<size_t>(channels_))
    , padded_(static_cast<size_t>(historyLength + chunkFrames + 16))
{
}

void AudioLoudness::Meter::raisePeak(const float* padded, int count)
{
    // Each output n of a phase estimates the signal between padded[n + 5]
    // and padded[n + 6]; four outputs of all three phases per step.
    const auto& phases = AudioOversampling::phases();
    __m128 h[3][AudioOversampling::taps];
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < AudioOversampling::taps; ++k)
            h[j][k] = _mm_set1_ps(phases[static_cast<size_t>(j)][static_cast<size_t>(k)]);
    }
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 best = _mm_setzero_ps();
    int n = 0;
    for (; n + 4 <= count; n += 4) {
        __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps(), c = _mm_setzero_ps();
        for (int k = 0; k < AudioOversampling::taps; ++k) {
            const __m128 x = _mm_loadu_ps(padded + n + k);
            a = _mm_add_ps(a, _mm_mul_ps(x, h[0][k]));
            b = _mm_add_ps(b, _mm_mul_ps(x, h[1][k]));
            c = _mm_add_ps(c, _mm_mul_ps(x, h[2][k]));
        }
        best = _mm_max_ps(best, _mm_max_ps(_mm_andnot_ps(sign, a), _mm_max_ps(_mm_andnot_ps(sign, b), _mm_andnot_ps(sign, c))));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, best);
    float result = std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
    for (; n < count; ++n) {
        for (const auto& phase : phases) {
            float s = 0;
            for (int k = 0; k < AudioOversampling::taps; ++k)
                s += padded[n + k] * phase[static_cast<size_t>(k)];
            result = std::max(result, std::abs(s));
        }
    }
    peak_ = std::max(peak_, result);
}

void AudioLoudness::Meter::process(const float* const* channels, int frames)
{
    int pos = 0;
    while (pos < frames) {
        const int chunk = std::min({chunkFrames, interval_ - filled_, frames - pos});
        for (int c = 0; c < channels_; ++c) {
            // The chunk is measured from its copy behind the history, where
            // non-finite samples count as silence.
            float* padded = padded_.data();
            auto& history = histories_[static_cast<size_t>(c)];
            std::copy(history.begin(), history.end(), padded);
            float* x = padded + historyLength;
            std::copy(channels[c] + pos, channels[c] + pos + chunk, x);
            AudioEffectDSP::silenceNonFinite(x, chunk);
            // The filter state is double: in float the low shelf drifts.
            auto& z = delays_[static_cast<size_t>(c)];
            double s1z1 = z[0], s1z2 = z[1], s2z1 = z[2], s2z2 = z[3];
            const double b0 = k_[0], b1 = k_[1], b2 = k_[2], a1 = k_[3], a2 = k_[4];
            const double c1 = k_[8], c2 = k_[9];
            double sum = 0;
            for (int i = 0; i < chunk; ++i) {
                const double in = x[i];
                const double y1 = b0 * in + s1z1;
                s1z1 = s1z2 + b1 * in - a1 * y1;
                s1z2 = b2 * in - a2 * y1;
                const double y2 = y1 + s2z1;
                s2z1 = s2z2 - 2 * y1 - c1 * y2;
                s2z2 = y1 - c2 * y2;
                sum += y2 * y2;
            }
            z = {s1z1, s1z2, s2z1, s2z2};
            double weight = 1;
            if (channels_ == 6)
                weight = c == 3 ? 0.0 : (c >= 4 ? 1.41 : 1.0);
            running_ += weight * sum;

            std::copy(padded + chunk, padded + chunk + historyLength, history.begin());
            peak_ = std::max(peak_, largestMagnitude(x, chunk));
            const float m = std::max(largestMagnitude(padded, historyLength), largestMagnitude(x, chunk));
            if (peak_ < m * AudioOversampling::maximumGain())
                raisePeak(padded, chunk);
        }
        filled_ += chunk;
        pos += chunk;
        if (filled_ == interval_) {
            energies_.push_back(running_ / interval_);
            running_ = 0;
            filled_ = 0;
        }
    }
}

void AudioLoudness::Meter::settle(const float* const* channels, int frames)
{
    process(channels, frames);
    energies_.clear();
    running_ = 0;
    filled_ = 0;
    peak_ = 0;
}

void AudioLoudness::Meter::prepend(const Meter& earlier)
{
    energies_.insert(energies_.begin(), earlier.energies_.begin(), earlier.energies_.end());
    peak_ = std::max(peak_, earlier.peak_);
}

std::vector<double> AudioLoudness::Meter::windowEnergies(const std::vector<double>& e, int n)
{
    std::vector<double> windows;
    if (e.size() < static_cast<size_t>(n))
        return windows;
    windows.reserve(e.size() - static_cast<size_t>(n) + 1);
    double sum = std::accumulate(e.begin(), e.begin() + n, 0.0);
    windows.push_back(std::max(0.0, sum / n));
    for (size_t i = static_cast<size_t>(n); i < e.size(); ++i) {
        sum += e[i] - e[i - static_cast<size_t>(n)];
        windows.push_back(std::max(0.0, sum / n));
    }
    return windows;
}

std::vector<double> AudioLoudness::Meter::gate(const std::vector<double>& energies, double relative)
{
    std::vector<double> above;
    for (double e : energies) {
        if (e >= absoluteGate)
            above.push_back(e);
    }
    if (above.empty())
        return above;
    const double threshold = std::accumulate(above.begin(), above.end(), 0.0) / double(above.size()) * std::pow(10.0, relative / 10);
    std::vector<double> result;
    for (double e : above) {
        if (e >= threshold)
            result.push_back(e);
    }
    return result;
}

double AudioLoudness::Meter::percentile(const std::vector<double>& L, double p)
{
    const size_t n = L.size();
    const double x = p * double(n - 1);
    const auto i = static_cast<size_t>(x);
    return L[i] + (x - double(i)) * (L[std::min(n - 1, i + 1)] - L[i]);
}

std::optional<double> AudioLoudness::Meter::loudness(const std::vector<double>& energies, int blocks, size_t endingAt)
{
    if (endingAt < static_cast<size_t>(blocks))
        return std::nullopt;
    double sum = 0;
    for (size_t i = endingAt - static_cast<size_t>(blocks); i < endingAt; ++i)
        sum += energies[i];
    const double mean = sum / blocks;
    if (!(mean > 0))
        return std::nullopt;
    return loudnessOf(mean);
}

AudioLoudness AudioLoudness::Meter::finish()
{
    // The last pairs of every channel are interpolated against trailing zeros.
    for (auto& history : histories_) {
        float* padded = padded_.data();
        std::copy(history.begin(), history.end(), padded);
        std::fill(padded + historyLength, padded + 2 * historyLength + 4, 0.0f);
        history.fill(0);
        const float m = largestMagnitude(padded, historyLength);
        if (peak_ < m * AudioOversampling::maximumGain())
            raisePeak(padded, historyLength);
    }

    AudioLoudness result;
    auto momentary = windowEnergies(energies_, 4);
    if (momentary.empty() && !energies_.empty())
        momentary = {std::accumulate(energies_.begin(), energies_.end(), 0.0) / double(energies_.size())};
    const auto gated = gate(momentary, -10);
    if (!gated.empty()) {
        const double mean = std::accumulate(gated.begin(), gated.end(), 0.0) / double(gated.size());
        if (mean > 0)
            result.integrated = loudnessOf(mean);
    }
    std::vector<double> levels;
    for (double e : gate(windowEnergies(energies_, 30), -20)) {
        if (e > 0)
            levels.push_back(loudnessOf(e));
    }
    if (!levels.empty()) {
        std::sort(levels.begin(), levels.end());
        result.range = percentile(levels, 0.95) - percentile(levels, 0.10);
    }
    result.momentary = loudness(energies_, 4, energies_.size());
    result.shortTerm = loudness(energies_, 30, energies_.size());
    if (peak_ > 0)
        result.truePeak = 20 * std::log10(double(peak_));
    return result;
}

AudioLoudness::History AudioLoudness::Meter::history()
{
    History h;
    h.summary = finish();
    h.energies = energies_;
    h.interval = double(interval_) / rate_;
    return h;
}

} // namespace vido
