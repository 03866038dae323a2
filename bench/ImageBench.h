#pragma once

// Helpers shared by the image benchmarks.
#include "base/Image.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace vido::bench {

// Median of several runs, in milliseconds.
template <class F> inline double milliseconds(int runs, F&& f)
{
    f(); // warm caches, pools and weight tables
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// A screen-like frame: flat areas, sharp edges and some noise.
inline Image makeFrame(int width, int height)
{
    Image image(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool window = (x / 97 + y / 61) % 3 == 0;
            const uint8_t noise = uint8_t(random() & 15);
            image.pixel(x, y) = window ? Rgba8{uint8_t(240 - noise), 240, 236, 255}
                                       : Rgba8{uint8_t(x * 255 / width), uint8_t(y * 255 / height), noise, 255};
        }
    return image;
}

// Seconds for the ffmpeg command line to push `frames` raw frames through `filter`.
inline double ffmpegSeconds(const QString& raw, int width, int height, int frames, const QString& filter, int threads)
{
    QProcess process;
    const QStringList arguments{"-hide_banner", "-loglevel", "error", "-stream_loop", QString::number(frames - 1),
                                "-f", "rawvideo", "-pix_fmt", "rgba", "-s",
                                QStringLiteral("%1x%2").arg(width).arg(height), "-i", raw, "-filter_threads",
                                QString::number(threads), "-vf", filter, "-f", "null", "-"};
    const auto start = std::chrono::steady_clock::now();
    process.start(QStringLiteral("ffmpeg"), arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The frame as raw RGBA in `path`, for the ffmpeg command line.
inline void writeRaw(const Image& frame, const QString& path)
{
    if (QFile::exists(path))
        return;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int y = 0; y < frame.height(); ++y)
        file.write(reinterpret_cast<const char*>(frame.row(y)), qint64(frame.width()) * 4);
}

} // namespace vido::bench
