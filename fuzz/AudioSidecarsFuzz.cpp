// The sidecars kept beside a rendered track: the waveform's ".wave" levels,
// given a length that fits their size or misses it by a little, and the
// spectrogram's ".spectrum-v1" bytes beside a short sound, loaded and probed.
#include "FuzzFile.h"
#include "base/Error.h"
#include "audio/engine/cache/WaveformSidecar.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioSpectrogram.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Half a second of a 440 Hz tone at 8 kHz, written once.
QString sound()
{
    static const QString path = [] {
        const QString file = vido::fuzz::writeFile(QStringLiteral("render.caf"), nullptr, 0);
        vido::CafWriter writer(file, 1, 8000);
        std::vector<float> tone(4000);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(0.5 * std::sin(2 * M_PI * 440 * double(i) / 8000));
        const float* channels[] = {tone.data()};
        writer.write(channels, int(tone.size()));
        writer.close();
        return file;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = vido::fuzz::bytes(data, size);
    const int64_t frames = int64_t(size / 8) * vido::waveformBlockFrames - (size > 0 ? data[0] % 160 : 0);
    QBuffer wave(&bytes);
    wave.open(QIODevice::ReadOnly);
    if (const auto levels = vido::readWaveformSidecar(wave, frames))
        for (const vido::WaveformLevel& level : *levels)
            if (!std::isfinite(level.peak) || !std::isfinite(level.rms) || level.peak < 0 || level.rms < 0) {
                std::fprintf(stderr, "a waveform level that is none\n");
                std::abort();
            }

    const QString movie = sound();
    QFile sidecar(vido::AudioSpectrogram::sidecarPath(movie));
    if (!sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate) || sidecar.write(bytes) != bytes.size())
        std::abort();
    sidecar.close();
    try {
        const vido::AudioSpectrogram spectrogram = vido::AudioSpectrogram::load(movie);
        for (const double at : {0.0, 0.25, 0.4999})
            for (const double y : {0.0, 0.5, 1.0})
                spectrogram.probe(at, y);
        const std::vector<uint32_t> palette(256, 0xff00ff);
        vido::AudioSpectrogram::rasterNow([](double t) { return std::optional(t); }, 64, palette, spectrogram, 0, 0.5);
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
