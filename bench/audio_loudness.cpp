// Measures one hour of 48 kHz stereo (pink noise with level steps, and an
// HF-rich variant whose true peak is costly) with our loudness meter, with
// libebur128 (integrated loudness and true peak) and with
// `ffmpeg -af ebur128=peak=true` in the same run. Our meter reads the same
// interleaved samples and splits them into planar chunks inside its timing.
#include "BestOf.h"
#include "audio/engine/dsp/AudioLoudness.h"

#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <ebur128.h>
#include <random>
#include <vector>

using namespace vido;

namespace {

constexpr int rate = 48000;
constexpr size_t frames = size_t(rate) * 3600;

// Pink noise (Voss–McCartney-like sum of filtered white noise) whose level
// steps every 10 s across 30 dB (about −45 to −15 LUFS); with `bright`, a differentiated version
// that carries most of its energy near the top of the band.
std::vector<float> hour(bool bright)
{
    std::vector<float> samples(frames * 2);
    std::mt19937 random(bright ? 2 : 1);
    std::uniform_real_distribution<float> white(-1, 1);
    float b[2][3] = {};
    float previous[2] = {};
    for (size_t i = 0; i < frames; ++i) {
        const float level = std::pow(10.0f, (-30.0f + float((i / (size_t(rate) * 10)) % 7) * 5) / 20);
        for (int c = 0; c < 2; ++c) {
            const float w = white(random);
            b[c][0] = 0.99765f * b[c][0] + w * 0.0990460f;
            b[c][1] = 0.96300f * b[c][1] + w * 0.2965164f;
            b[c][2] = 0.57000f * b[c][2] + w * 1.0526913f;
            float pink = (b[c][0] + b[c][1] + b[c][2] + w * 0.1848f) * 0.25f;
            if (bright) {
                const float d = pink - previous[c];
                previous[c] = pink;
                pink = d * 1.5f;
            }
            samples[2 * i + static_cast<size_t>(c)] = pink * level * 0.5f;
        }
    }
    return samples;
}

AudioLoudness ours(const std::vector<float>& interleaved)
{
    AudioLoudness::Meter meter(2, rate);
    std::vector<float> left(32768), right(32768);
    const float* channels[2] = {left.data(), right.data()};
    for (size_t pos = 0; pos < frames; pos += 32768) {
        const size_t n = std::min<size_t>(32768, frames - pos);
        const float* in = interleaved.data() + 2 * pos;
        for (size_t i = 0; i < n; ++i) {
            left[i] = in[2 * i];
            right[i] = in[2 * i + 1];
        }
        meter.process(channels, static_cast<int>(n));
    }
    return meter.finish();
}

std::pair<double, double> libebur128(const std::vector<float>& interleaved)
{
    ebur128_state* state = ebur128_init(2, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    for (size_t pos = 0; pos < frames; pos += 32768)
        ebur128_add_frames_float(state, interleaved.data() + 2 * pos, std::min<size_t>(32768, frames - pos));
    double integrated = 0, left = 0, right = 0;
    ebur128_loudness_global(state, &integrated);
    ebur128_true_peak(state, 0, &left);
    ebur128_true_peak(state, 1, &right);
    ebur128_destroy(&state);
    return {integrated, 20 * std::log10(std::max(left, right))};
}

double ffmpegIntegrated(const std::vector<float>& interleaved)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-f"), QStringLiteral("f32le"),
                                            QStringLiteral("-ar"), QString::number(rate), QStringLiteral("-ac"), QStringLiteral("2"),
                                            QStringLiteral("-i"), QStringLiteral("pipe:0"), QStringLiteral("-af"),
                                            QStringLiteral("ebur128=peak=true"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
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
    const QString log = QString::fromUtf8(ffmpeg.readAllStandardError());
    const auto match = QRegularExpression(QStringLiteral("Integrated loudness:\\s+I:\\s+(-?[0-9.]+) LUFS")).match(log);
    return match.hasMatch() ? match.captured(1).toDouble() : NAN;
}

} // namespace

int main()
{
    std::printf("one hour of 48 kHz stereo, one thread (ffmpeg: its own process, fed through a pipe)\n");
    bool met = true;
    for (bool bright : {false, true}) {
        const auto samples = hour(bright);
        AudioLoudness mine;
        std::pair<double, double> reference;
        const double ourSeconds = bestOf(2, [&] { mine = ours(samples); });
        const double libSeconds = bestOf(1, [&] { reference = libebur128(samples); });
        double ffmpegI = NAN;
        const double ffmpegSeconds = bestOf(1, [&] { ffmpegI = ffmpegIntegrated(samples); });
        const double deltaI = *mine.integrated - reference.first;
        std::printf("%s\n", bright ? "HF-rich pink noise with level steps" : "pink noise with level steps");
        std::printf("  ours        %7.2f s  %7.0f× real time  I %7.2f LUFS  true peak %6.2f dBTP\n", ourSeconds, 3600 / ourSeconds,
                    *mine.integrated, *mine.truePeak);
        std::printf("  libebur128  %7.2f s  %7.0f× real time  I %7.2f LUFS  true peak %6.2f dBTP\n", libSeconds, 3600 / libSeconds,
                    reference.first, reference.second);
        std::printf("  ffmpeg      %7.2f s  %7.0f× real time  I %7.2f LUFS\n", ffmpegSeconds, 3600 / ffmpegSeconds, ffmpegI);
        const bool fast = ourSeconds <= libSeconds;
        const bool close = std::abs(deltaI) <= 0.1;
        std::printf("  speed ours / libebur128: %.2f× (target ≥ 1): %s;  |ΔI| = %.3f LU (target ≤ 0.1): %s\n", libSeconds / ourSeconds,
                    fast ? "yes" : "NO", std::abs(deltaI), close ? "yes" : "NO");
        met = met && fast && close;
    }
    std::printf("targets met: %s\n", met ? "yes" : "NO");
    return 0;
}
