#include "MovieInspection.h"

#include "platform/capture/SegmentWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace vido;
using namespace std::chrono_literals;

namespace {

constexpr int fps = 30;
constexpr int rate = SegmentWriter::sampleRate;
constexpr uint64_t origin = 5'000'000'000; // any CLOCK_MONOTONIC moment
constexpr double flashes[] = {0.5, 1.5};

bool flashing(double seconds, double length)
{
    return std::any_of(std::begin(flashes), std::end(flashes), [&](double at) { return seconds >= at && seconds < at + length; });
}

uint64_t stampOf(double seconds)
{
    return uint64_t(int64_t(origin) + std::llround(seconds * 1e9));
}

// A stage fed straight into the writer: black frames that turn white for one
// frame, and a 1 kHz beep of 50 ms, both at the same instants. The sound
// starts 50 ms before the first frame, as a source that is already running.
void writeStage(const QString& file, double seconds)
{
    SegmentWriter writer({file, QSize(64, 48), fps, CaptureCodec::h264, 1}, {});
    const double chunk = 0.01;
    double sound = -0.05;
    for (int frame = 0; frame < int(seconds * fps); ++frame) {
        const double at = double(frame) / fps;
        for (; sound < at; sound += chunk) {
            std::vector<float> samples;
            for (int i = 0; i < int(chunk * rate); ++i) {
                const double t = sound + double(i) / rate;
                const float value = flashing(t, 0.05) ? float(0.5 * std::sin(2 * M_PI * 1000 * t)) : 0.f;
                samples.insert(samples.end(), {value, value});
            }
            writer.pushAudio(0, std::move(samples), stampOf(sound));
        }
        auto picture = std::make_shared<CapturedFrame>();
        picture->resize(64, 48);
        std::fill(picture->pixels.begin(), picture->pixels.end(), flashing(at, 1.0 / fps) ? 0xff : 0x00);
        picture->stamp = stampOf(at);
        writer.pushVideo(std::move(picture));
        std::this_thread::sleep_for(2ms); // the writer keeps up, nothing is dropped
    }
    ASSERT_TRUE(writer.finish());
    ASSERT_EQ(writer.droppedFrames(), 0u);
}

// The times, on the movie's clock, at which the picture turns white.
std::vector<double> flashTimes(const QString& file)
{
    QByteArray out;
    test::run("ffprobe", {"-v", "error", "-f", "lavfi", "-i", "movie=" + file + ",signalstats", "-show_entries",
                          "frame=best_effort_timestamp_time:frame_tags=lavfi.signalstats.YAVG", "-of", "csv=p=0"},
              &out);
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

// The times, on the movie's clock, at which the sound starts to beep.
std::vector<double> beepTimes(const QString& file)
{
    const std::vector<float> samples = test::decodeAudioOnMovieClock(file, 0);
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

} // namespace

// Sound and picture taken at the same instant play at the same instant:
// the encoder's priming samples must not push the sound later.
TEST(SegmentWriter, SoundAndPictureOfOneInstantStayTogether)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("stage.mp4");
    writeStage(file, 2.0);
    const std::vector<double> flashesSeen = flashTimes(file), beeps = beepTimes(file);
    ASSERT_EQ(flashesSeen.size(), 2u);
    ASSERT_EQ(beeps.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(flashesSeen[i], flashes[i], 0.002);
        // A beep's onset is found within a quarter period of its start.
        EXPECT_NEAR(beeps[i] - flashesSeen[i], 0, 0.003) << i;
    }
}
