// Runs 10 minutes of 48 kHz stereo in memory through equaliser (low cut and
// two bands), compressor, de-esser, denoiser and limiter on one thread, in
// blocks of 32768 frames, and reports multiples of real time beside
// `ffmpeg -threads 1 -filter_threads 1 -af highpass,equalizer,acompressor,
// deesser,afftdn,alimiter` over the same samples, fed through a pipe.
#include "AudioBenchChain.h"
#include "BestOf.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioEffectDSP.h"

#include <QProcess>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

using namespace vido;

namespace {

constexpr int rate = 48000;
constexpr size_t frames = size_t(rate) * 600;

// Speech-like material: a few harmonics whose pitch wanders, with syllable
// envelopes, bursts of hiss and a noise floor.
std::vector<float> material(int channel)
{
    std::vector<float> x(frames);
    std::mt19937 random(static_cast<unsigned>(channel + 1));
    std::normal_distribution<float> noise(0, 1);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double pitch = 140 + 30 * std::sin(2 * std::numbers::pi * 0.3 * t);
        phase += 2 * std::numbers::pi * pitch / rate;
        const double syllable = std::max(0.0, std::sin(2 * std::numbers::pi * 4 * t));
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(h * phase) / h;
        const bool hiss = std::fmod(t, 1.7) < 0.12;
        x[i] = static_cast<float>(0.2 * syllable * v + (hiss ? 0.05 : 0.002) * noise(random));
    }
    return x;
}

double ffmpegSeconds(const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<float> interleaved(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    return bestOf(1, [&] {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-threads"), QStringLiteral("1"),
                      QStringLiteral("-filter_threads"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("f32le"), QStringLiteral("-ar"),
                      QString::number(rate), QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-i"), QStringLiteral("pipe:0"),
                      QStringLiteral("-af"), QString::fromLatin1(benchAudioFilters),
                      QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
        ffmpeg.waitForStarted();
        const auto* bytes = reinterpret_cast<const char*>(interleaved.data());
        const qint64 total = qint64(interleaved.size() * sizeof(float));
        for (qint64 pos = 0; pos < total; pos += 1 << 20) {
            ffmpeg.write(bytes + pos, std::min<qint64>(1 << 20, total - pos));
            while (ffmpeg.bytesToWrite() > (8 << 20))
                ffmpeg.waitForBytesWritten(-1);
        }
        ffmpeg.closeWriteChannel();
        ffmpeg.waitForFinished(-1);
    });
}

} // namespace

int main()
{
    const auto left = material(0);
    const auto right = material(1);
    AudioBuffer block(2, 32768);
    double checksum = 0;
    const double ours = bestOf(3, [&] {
        AudioEffectDSP dsp(benchAudioChain(), 2, rate);
        for (size_t pos = 0; pos < frames; pos += 32768) {
            const int n = static_cast<int>(std::min<size_t>(32768, frames - pos));
            std::copy_n(left.begin() + long(pos), n, block.channel(0));
            std::copy_n(right.begin() + long(pos), n, block.channel(1));
            dsp.process(block.channels(), n);
            checksum += block.channel(0)[n - 1];
        }
    });
    const double reference = ffmpegSeconds(left, right);
    const double ourSpeed = 600 / ours;
    const double ffmpegSpeed = 600 / reference;
    std::printf("10 min of 48 kHz stereo through EQ + compressor + de-esser + denoiser + limiter, one thread (checksum %.3g)\n", checksum);
    std::printf("ours    %7.2f s  %6.0f× real time\n", ours, ourSpeed);
    std::printf("ffmpeg  %7.2f s  %6.0f× real time (its own process, fed through a pipe)\n", reference, ffmpegSpeed);
    std::printf("ours / ffmpeg: %.2f×; target ≥ 100× real time: %s; not slower than ffmpeg: %s\n", ourSpeed / ffmpegSpeed,
                ourSpeed >= 100 ? "yes" : "NO", ourSpeed >= ffmpegSpeed ? "yes" : "NO");
    return 0;
}
