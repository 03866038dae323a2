#include "audio/engine/analysis/AudioEffectAnalysis.h"

#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioEffectDSP.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioSpectrumFFT.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double preRoll = 0.35;
constexpr float floorMagnitude = 1e-5f;

std::optional<AudioEffectAnalysis> analyzeOrThrow(const QString& path, const QList<AudioEffect>& effects, double time,
                                                  const std::stop_token& stop)
{
    constexpr int size = AudioEffectAnalysis::size;
    if (stop.stop_requested() || !std::isfinite(time))
        return std::nullopt;
    auto reader = AudioFile::open(path);
    const double rate = reader->sampleRate();
    const int channels = reader->channels();
    AudioEffectDSP chain(effects, channels, rate);
    const int64_t playhead = std::llround(time * rate);
    const int64_t end = std::min(reader->length(), std::max<int64_t>(playhead + chain.delay(), size));
    const auto pre = static_cast<int64_t>(preRoll * rate + size);
    const int64_t start = std::max<int64_t>(0, end - pre);
    const int n = static_cast<int>(end - start);
    if (n < size)
        return std::nullopt;
    AudioBuffer buffer(channels, n);
    reader->seek(start);
    const int frames = reader->readFully(buffer.channels(), n);
    if (stop.stop_requested() || frames < size)
        return std::nullopt;
    chain.process(buffer.channels(), frames);

    auto fft = AudioSpectrumFFT::ofSize(size);
    AlignedFloats x(size);
    for (int i = 0; i < size; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += buffer.channel(c)[frames - size + i];
        x[size_t(i)] = (0.5f - 0.5f * std::cos(float(i) * 6.283185f / float(size - 1))) * sum / float(channels);
    }
    AudioEffectAnalysis analysis;
    analysis.spectrum.resize(size / 2);
    fft.transform(x.data(), false, [&](float* re, float* im) {
        const auto level = [](float magnitude) { return 20 * std::log10(std::max(magnitude / size, floorMagnitude)); };
        analysis.spectrum[0] = level(std::abs(re[0]));
        for (int k = 1; k < size / 2; ++k)
            analysis.spectrum[size_t(k)] = level(std::hypot(re[k], im[k]));
    });
    const QList<float> reductions = chain.reductions();
    analysis.reduction = reductions.isEmpty() ? 0 : reductions.last();
    analysis.rate = rate;
    return analysis;
}

} // namespace

std::optional<AudioEffectAnalysis> AudioEffectAnalysis::analyzeNow(const QString& path, const QList<AudioEffect>& effects,
                                                                   double time, std::stop_token stop)
{
    try {
        return analyzeOrThrow(path, effects, time, stop);
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<AudioEffectAnalysis>> AudioEffectAnalysis::analyze(QString path, QList<AudioEffect> effects, double time,
                                                                             std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [path, effects, time, stop] { return analyzeNow(path, effects, time, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
