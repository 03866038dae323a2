#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>

namespace vido {

// The frequency picture of a rendered file: per analysis frame 96 levels on
// a log axis from 20 Hz to `maximumFrequency`, one byte each (0 = −90 dB,
// 255 = 0 dB). Kept beside the file in a sidecar that is only the bytes.
struct AudioSpectrogram {
    static constexpr int rows = 96;

    QByteArray bytes;
    double duration = 0;
    double maximumFrequency = 0;

    // Reads the sidecar when its size fits the file, else computes and
    // rewrites it. Long-running; for a background thread.
    static AudioSpectrogram load(const QString& path, std::stop_token stop = {});
    static QString sidecarPath(const QString& path);
    // Frames between analysis frames: 50 ms, widened to keep 24000 frames at most.
    static int64_t hop(double rate, int64_t length);

    double rowFrequency(int row) const;
    std::optional<int64_t> frame(double at) const;
    struct Probe {
        double frequency;
        double level;
    };
    std::optional<Probe> probe(double at, double y) const;

    // Seconds of the file shown at a timeline time, or none.
    using MaterialTime = std::function<std::optional<double>(double)>;
    // The visible span as width × 96 pixels through the palette (red in the
    // lowest byte); none for a width ≤ 0, a palette that is not 256 colours,
    // or when stopped. Runs on the low-priority pool.
    static QCoro::Task<std::optional<Image>> raster(MaterialTime materialTime, int width, std::vector<uint32_t> palette,
                                                    AudioSpectrogram spectrogram, double start, double end, std::stop_token stop = {});
    static std::optional<Image> rasterNow(const MaterialTime& materialTime, int width, std::span<const uint32_t> palette,
                                          const AudioSpectrogram& spectrogram, double start, double end, std::stop_token stop = {});
};

} // namespace vido
