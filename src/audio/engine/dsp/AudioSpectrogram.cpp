#include "audio/engine/dsp/AudioSpectrogram.h"

#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioSpectrumFFT.h"
#include "base/Cancelled.h"
#include "base/ParallelRows.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int64_t maximumFrames = 24000;

double topFrequency(double rate) { return std::min(rate / 2, 20000.0); }

double frequencyOf(int row, double maximumFrequency) { return 20 * std::pow(maximumFrequency / 20, row / 95.0); }

} // namespace

QString AudioSpectrogram::sidecarPath(const QString& path) { return path + QStringLiteral(".spectrum-v1"); }

int64_t AudioSpectrogram::hop(double rate, int64_t length)
{
    return std::max<int64_t>({static_cast<int64_t>(rate / 20), (length + maximumFrames - 1) / maximumFrames, 1});
}

AudioSpectrogram AudioSpectrogram::load(const QString& path, std::stop_token stop)
{
    auto reader = AudioFile::open(path);
    const double rate = reader->sampleRate();
    const int channels = reader->channels();
    const int64_t length = reader->length();
    const int n = AudioSpectrumFFT::sizeFor(rate);
    const int64_t step = hop(rate, length);
    const int64_t frames = (length + step - 1) / step;

    AudioSpectrogram result;
    result.duration = double(length) / rate;
    result.maximumFrequency = topFrequency(rate);
    const QString sidecar = sidecarPath(path);
    {
        QFile file(sidecar);
        if (file.open(QIODevice::ReadOnly) && file.size() == frames * rows) {
            result.bytes = file.readAll();
            if (result.bytes.size() == frames * rows)
                return result;
        }
    }

    int bins[rows];
    for (int j = 0; j < rows; ++j)
        bins[j] = static_cast<int>(std::min<double>(n / 2 - 1, std::round(frequencyOf(j, result.maximumFrequency) * n / rate)));
    result.bytes.resize(frames * rows);
    auto* out = reinterpret_cast<uint8_t*>(result.bytes.data());
    // Frames are independent: bands of them on all cores, each with its own
    // reader and transform, as a plain read of the file is that fast.
    reader.reset();
    parallelRows(
        static_cast<int>(frames),
        [&](int begin, int end) {
            auto bandReader = AudioFile::open(path);
            AudioSpectrumFFT bandFft(rate);
            const float* window = bandFft.window();
            AudioBuffer buffer(channels, n);
            AlignedFloats frame(static_cast<size_t>(n));
            for (int64_t k = begin; k < end; ++k) {
                throwIfStopped(stop);
                bandReader->seek(std::min(k * step, length));
                const int got = bandReader->read(
                    buffer.channels(), static_cast<int>(std::min<int64_t>(length - bandReader->position(), n)));
                float level[rows] = {};
                // Only the 96 bins shown are read off each transform.
                for (int c = 0; c < channels; ++c) {
                    const float* samples = buffer.channel(c);
                    float* windowed = frame.data();
                    for (int i = 0; i < got; ++i)
                        windowed[i] = samples[i] * window[i];
                    std::fill(windowed + got, windowed + n, 0.0f);
                    bandFft.addPowers(windowed, bins, level);
                }
                for (int j = 0; j < rows; ++j) {
                    const float db = 10 * std::log10(std::max(4 * level[j] / float(channels), 1e-9f));
                    out[k * rows + j] = static_cast<uint8_t>(std::clamp((db + 90) * 255 / 90, 0.0f, 255.0f));
                }
            }
        },
        256);
    throwIfStopped(stop);
    // A sidecar that cannot be written only means computing again next time.
    QSaveFile file(sidecar);
    if (file.open(QIODevice::WriteOnly) && file.write(result.bytes) == result.bytes.size())
        file.commit();
    return result;
}

double AudioSpectrogram::rowFrequency(int row) const { return frequencyOf(row, maximumFrequency); }

std::optional<int64_t> AudioSpectrogram::frame(double at) const
{
    if (!std::isfinite(at) || at < 0 || !(at < duration) || bytes.size() < rows)
        return std::nullopt;
    const int64_t count = bytes.size() / rows;
    return std::min<int64_t>(count - 1, static_cast<int64_t>(std::floor(at / duration * double(count))));
}

std::optional<AudioSpectrogram::Probe> AudioSpectrogram::probe(double at, double y) const
{
    const auto k = frame(at);
    if (!k)
        return std::nullopt;
    // The bin painted at that height (pixel row ⌊y × 96⌋ shows bin 95 − row);
    // NaN counts as the top row, like a negative position.
    const int row = y >= 0 ? 95 - std::min(static_cast<int>(std::floor(std::min(y, 1.0) * rows)), 95) : 95;
    const auto v = static_cast<uint8_t>(bytes.at(static_cast<qsizetype>(*k * rows + row)));
    return Probe{rowFrequency(row), -90 + 90.0 * v / 255};
}

std::optional<Image> AudioSpectrogram::rasterNow(const MaterialTime& materialTime, int width, std::span<const uint32_t> palette,
                                                 const AudioSpectrogram& spectrogram, double start, double end, std::stop_token stop)
{
    if (width <= 0 || palette.size() != 256)
        return std::nullopt;
    Image image(width, rows, Image::Contents::Transparent);
    const auto* bytes = reinterpret_cast<const uint8_t*>(spectrogram.bytes.constData());
    for (int i = 0; i < width; ++i) {
        if (stop.stop_requested())
            return std::nullopt;
        const auto t = materialTime(start + (end - start) * (i + 0.5) / width);
        const auto k = t ? spectrogram.frame(*t) : std::nullopt;
        if (!k)
            continue;
        for (int r = 0; r < rows; ++r) {
            const uint32_t colour = palette[bytes[*k * rows + (rows - 1 - r)]];
            image.pixel(i, r) = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 255};
        }
    }
    if (stop.stop_requested())
        return std::nullopt;
    return image;
}

QCoro::Task<std::optional<Image>> AudioSpectrogram::raster(MaterialTime materialTime, int width, std::vector<uint32_t> palette,
                                                           AudioSpectrogram spectrogram, double start, double end, std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [=] { return rasterNow(materialTime, width, palette, spectrogram, start, end, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
