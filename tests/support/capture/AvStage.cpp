#include "support/capture/AvStage.h"

#include "platform/capture/SegmentWriter.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace vido::test {

namespace {

constexpr int fps = 30;
constexpr int rate = SegmentWriter::sampleRate;
constexpr uint64_t origin = 5'000'000'000; // any CLOCK_MONOTONIC moment

QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

} // namespace

void writeAvStage(const QString& file, double seconds, const std::vector<double>& instants)
{
    const auto within = [&](double t, double length) {
        return std::any_of(instants.begin(), instants.end(), [&](double at) { return t >= at && t < at + length; });
    };
    const auto stampOf = [](double t) { return uint64_t(int64_t(origin) + std::llround(t * 1e9)); };
    SegmentWriter writer({file, QSize(64, 48), fps, CaptureCodec::h264, 1}, {});
    const double chunk = 0.01;
    double sound = -0.05;
    const auto soundUntil = [&](double end) {
        for (; sound < end - 1e-9; sound += chunk) {
            std::vector<float> samples;
            for (int i = 0; i < int(chunk * rate); ++i) {
                const double t = sound + double(i) / rate;
                const float value = within(t, 0.05) ? float(0.5 * std::sin(2 * M_PI * 1000 * t)) : 0.f;
                samples.insert(samples.end(), {value, value});
            }
            writer.pushAudio(0, std::move(samples), stampOf(sound));
        }
    };
    const int frames = int(std::lround(seconds * fps));
    for (int frame = 0; frame < frames; ++frame) {
        const double at = double(frame) / fps;
        soundUntil(at);
        auto picture = std::make_shared<CapturedFrame>();
        picture->resize(64, 48);
        std::fill(picture->pixels.begin(), picture->pixels.end(), within(at, 1.0 / fps) ? 0xff : 0x00);
        picture->stamp = stampOf(at);
        // On a loaded machine the writer may fall behind and drop the frame:
        // it is offered again, so the stage holds every frame.
        for (uint64_t dropped = writer.droppedFrames();; dropped = writer.droppedFrames()) {
            writer.pushVideo(picture);
            if (writer.droppedFrames() == dropped)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    soundUntil(double(frames) / fps);
    ASSERT_TRUE(writer.finish());
}

std::vector<double> flashTimes(const QString& file)
{
    const QByteArray out = output("ffprobe", {"-v", "error", "-f", "lavfi", "-i", "movie=" + file + ",signalstats", "-show_entries",
                                              "frame=best_effort_timestamp_time:frame_tags=lavfi.signalstats.YAVG", "-of", "csv=p=0"});
    std::vector<double> times;
    bool white = false;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() < 2)
            continue;
        const bool now = fields[1].toDouble() > 128;
        if (now && !white)
            times.push_back(fields[0].toDouble());
        white = now;
    }
    return times;
}

std::vector<double> beepTimes(const QString& file)
{
    const std::vector<float> samples = decodeAudioOnMovieClock(file, 0);
    std::vector<double> times;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < 0.1)
            continue;
        const double at = double(i) / rate;
        if (times.empty() || at - times.back() > 0.2)
            times.push_back(at);
    }
    return times;
}

std::vector<float> decodeAudioOnMovieClock(const QString& file, int track)
{
    const QByteArray raw = output("ffmpeg", {"-v", "error", "-copyts", "-i", file, "-map", QString("0:a:%1").arg(track), "-af",
                                             "aresample=async=1:min_hard_comp=0:first_pts=0", "-ac", "1", "-f", "f32le", "-"});
    std::vector<float> samples(size_t(raw.size()) / sizeof(float));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(float));
    return samples;
}

} // namespace vido::test
