#include "audio/engine/dsp/AudioNoiseProfile.h"

#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "audio/engine/dsp/AudioSpectrumFFT.h"
#include "base/Cancelled.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vido {

namespace {

struct Analysed {
    double energy;
    std::array<double, AudioNoiseProfile::bands> bands;
};

int64_t frameAt(double seconds, double rate, int64_t length)
{
    // Truncated toward zero after clamping in floating point.
    const double frame = std::trunc(rate * seconds);
    return std::isnan(frame) ? 0 : static_cast<int64_t>(std::clamp(frame, 0.0, double(length)));
}

} // namespace

QList<float> AudioNoiseProfile::learnNow(const QString& path, double start, double end, bool automatic, const QList<Range>& ranges,
                                        std::stop_token stop)
{
    auto reader = AudioFile::open(path);
    const double fs = reader->sampleRate();
    const int channels = reader->channels();
    AudioSpectrumFFT fft(fs);
    const int n = fft.size();
    const int perBand = n / 2 / bands;
    AudioBuffer buffer(channels, n);
    AlignedFloats frame(static_cast<size_t>(n));
    AlignedFloats power(static_cast<size_t>(n / 2));

    const int64_t length = reader->length();
    int64_t first = 0;
    int64_t last = length;
    if (!automatic) {
        first = frameAt(start, fs, length);
        last = std::max(frameAt(end, fs, length), first);
    }
    const int64_t step = std::max<int64_t>((last - first) / 1600, n);

    std::vector<Analysed> kept;
    for (int64_t pos = first; pos < last; pos += step) {
        throwIfStopped(stop);
        if (automatic && !ranges.isEmpty()) {
            const double from = double(pos) / fs;
            const double to = from + double(n) / fs;
            if (std::none_of(ranges.begin(), ranges.end(), [&](const Range& r) { return r.lower <= from && to <= r.upper; }))
                continue;
        }
        reader->seek(pos);
        const int got = reader->read(buffer.channels(), static_cast<int>(std::min<int64_t>(last - pos, n)));
        if (got <= 0)
            continue;
        Analysed a{0, {}};
        for (int c = 0; c < channels; ++c) {
            std::copy(buffer.channel(c), buffer.channel(c) + got, frame.data());
            std::fill(frame.data() + got, frame.data() + n, 0.0f);
            fft.power(frame.data(), power.data());
            for (int j = 0; j < n / 2; ++j)
                a.bands[static_cast<size_t>(j / perBand)] += double(power[static_cast<size_t>(j)]) / (perBand * channels);
        }
        for (double b : a.bands)
            a.energy += b;
        kept.push_back(a);
    }
    if (kept.empty()) {
        if (automatic && !ranges.isEmpty())
            return learnNow(path, start, end, true, {}, stop);
        throw AudioRenderCache::Failure::unreadable();
    }
    if (automatic) {
        std::stable_sort(kept.begin(), kept.end(), [](const Analysed& a, const Analysed& b) { return a.energy < b.energy; });
        // Digital silence does not count as noise.
        const auto firstAudible = std::find_if(kept.begin(), kept.end(), [](const Analysed& a) { return a.energy > 1e-15; });
        const auto audible = static_cast<size_t>(kept.end() - firstAudible);
        if (audible > 0) {
            kept.erase(kept.begin(), firstAudible);
            kept.resize(std::max<size_t>(1, audible / 10));
        }
    }
    QList<float> profile(bands, 0.0f);
    for (int b = 0; b < bands; ++b) {
        double sum = 0;
        for (const auto& a : kept)
            sum += a.bands[static_cast<size_t>(b)];
        profile[b] = static_cast<float>(sum / double(kept.size()));
    }
    return profile;
}

QCoro::Task<QList<float>> AudioNoiseProfile::learn(QString path, double start, double end, bool automatic, QList<Range> ranges,
                                                   std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [=] { return learnNow(path, start, end, automatic, ranges, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
