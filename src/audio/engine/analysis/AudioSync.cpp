#include "audio/engine/analysis/AudioSync.h"

#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "audio/engine/dsp/AudioSpectrumFFT.h"
#include "base/Cancelled.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vido {

namespace {

constexpr int maximumLag = 2000; // ms, the range of a track's sync offset
constexpr double stretchSeconds = 10;

double durationOf(const QString& path)
{
    auto reader = AudioFile::open(path);
    const double duration = double(reader->length()) / reader->sampleRate();
    if (!std::isfinite(duration))
        throw AudioRenderCache::Failure::unreadable();
    return duration;
}

// The transform of a signal's first differences and their running energy.
struct Prepared {
    std::vector<float> real;
    std::vector<float> imaginary;
    std::vector<double> energy; // energy[k]: sum of the first k squares
};

Prepared prepare(const std::vector<float>& signal, size_t used, AudioSpectrumFFT& fft)
{
    const auto n = size_t(fft.size());
    AlignedFloats d(n);
    Prepared prepared;
    prepared.energy.resize(used + 1);
    for (size_t i = 1; i < used; ++i)
        d[i] = signal[i] - signal[i - 1];
    for (size_t k = 0; k < used; ++k)
        prepared.energy[k + 1] = prepared.energy[k] + double(d[k] * d[k]);
    fft.transform(d.data(), false, [&](float* re, float* im) {
        prepared.real.assign(re, re + n / 2);
        prepared.imaginary.assign(im, im + n / 2);
    });
    return prepared;
}

} // namespace

std::vector<float> AudioSync::millisecondMeans(const QString& path, double start)
{
    auto reader = AudioFile::open(path);
    const double rate = reader->sampleRate();
    const int64_t length = reader->length();
    const double at = start * rate;
    if (!std::isfinite(at) || !(rate > 0))
        throw AudioRenderCache::Failure::unreadable();
    const int64_t position = std::clamp<int64_t>(std::llround(at), 0, length);
    reader->seek(position);
    const int64_t count = std::min(length - position, static_cast<int64_t>(rate * stretchSeconds));
    if (count <= static_cast<int64_t>(rate))
        throw AudioRenderCache::Failure::unreadable();
    AudioBuffer buffer(reader->channels(), int(count));
    const int64_t read = reader->readFully(buffer.channels(), int(count));
    const auto m = static_cast<int64_t>(double(read) * 1000 / rate);
    std::vector<float> means(size_t(std::max<int64_t>(m, 0)));
    const float* x = buffer.channel(0);
    for (int64_t i = 0; i < m; ++i) {
        const auto s = static_cast<int64_t>(rate * double(i) / 1000);
        int64_t e = std::min(static_cast<int64_t>(rate * double(i + 1) / 1000), read);
        e = std::max(e, s + 1);
        double sum = 0;
        for (int64_t j = s; j < e; ++j)
            sum += x[j];
        means[size_t(i)] = float(sum / double(e - s));
    }
    return means;
}

AudioSync::Suggestion AudioSync::correlate(const std::vector<float>& first, const std::vector<float>& second, std::stop_token stop)
{
    const size_t c = std::min(first.size(), second.size());
    if (c < size_t(2 * maximumLag + 1))
        return {};
    const size_t n = std::bit_ceil(2 * c);
    auto fft = AudioSpectrumFFT::ofSize(int(n));
    const Prepared a = prepare(first, c, fft);
    const Prepared b = prepare(second, c, fft);
    AlignedFloats r(n);
    fft.transform(r.data(), true, [&](float* re, float* im) {
        re[0] = a.real[0] * b.real[0];
        im[0] = a.imaginary[0] * b.imaginary[0];
        for (size_t k = 1; k < n / 2; ++k) {
            re[k] = a.real[k] * b.real[k] + a.imaginary[k] * b.imaginary[k];
            im[k] = a.imaginary[k] * b.real[k] - a.real[k] * b.imaginary[k];
        }
    });
    throwIfStopped(stop);

    const auto coefficient = [&](int lag) {
        const double value = r[lag >= 0 ? size_t(lag) : n - size_t(-lag)];
        const auto p = size_t(std::abs(lag));
        const double e1 = lag >= 0 ? a.energy[c] - a.energy[p] : a.energy[c - p];
        const double e2 = lag >= 0 ? b.energy[c - p] : b.energy[c] - b.energy[p];
        return std::min(std::abs(value / (4.0 * double(n))) / std::sqrt(std::max(e1 * e2, 1e-18)), 1.0);
    };
    std::vector<double> coefficients(2 * maximumLag + 1);
    int best = -maximumLag;
    for (int lag = -maximumLag; lag <= maximumLag; ++lag) {
        coefficients[size_t(lag + maximumLag)] = coefficient(lag);
        if (coefficients[size_t(lag + maximumLag)] > coefficients[size_t(best + maximumLag)])
            best = lag;
    }
    double secondBest = 0;
    for (int lag = -maximumLag; lag <= maximumLag; ++lag) {
        if (std::abs(lag - best) >= 5)
            secondBest = std::max(secondBest, coefficients[size_t(lag + maximumLag)]);
    }
    const double top = coefficients[size_t(best + maximumLag)];
    const double factor = std::clamp(3 * (top - secondBest), 0.0, 1.0);
    return {double(best), top * factor};
}

AudioSync::Suggestion AudioSync::suggestNow(const QString& first, const QString& second, std::stop_token stop)
{
    const double shorter = std::min(durationOf(first), durationOf(second));
    const double end = std::max(shorter - stretchSeconds, 0.0);
    const std::vector<double> probes = end > 8 ? std::vector<double>{0, end * 0.5, end} : std::vector<double>{0};
    std::optional<Suggestion> best;
    for (double probe : probes) {
        throwIfStopped(stop);
        const Suggestion found = correlate(millisecondMeans(first, probe), millisecondMeans(second, probe), stop);
        if (!best || found.confidence > best->confidence)
            best = found;
    }
    return *best;
}

QCoro::Task<AudioSync::Suggestion> AudioSync::suggest(QString first, QString second, std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [first, second, stop] { return suggestNow(first, second, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
