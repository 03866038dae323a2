#include "MovieInspection.h"
#include "platform/capture/SegmentWriter.h"
#include "support/capture/AvStage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

using namespace vido;

namespace {

std::shared_ptr<CapturedFrame> grayFrame(uint64_t stamp)
{
    auto frame = std::make_shared<CapturedFrame>();
    frame->resize(64, 48);
    std::fill(frame->pixels.begin(), frame->pixels.end(), 0x80);
    frame->stamp = stamp;
    return frame;
}

// ffprobe's "key=value" lines of the first video stream.
QStringList videoEntries(const QString& file, const QString& entries)
{
    QByteArray output;
    test::run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=" + entries, "-of",
                          "default=noprint_wrappers=1", file},
              &output);
    return QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// Sound and picture taken at the same instant play at the same instant:
// the encoder's priming samples must not push the sound later.
TEST(SegmentWriter, SoundAndPictureOfOneInstantStayTogether)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("stage.mp4");
    const std::vector<double> instants{0.5, 1.5};
    test::writeAvStage(file, 2.0, instants);
    const std::vector<double> flashes = test::flashTimes(file), beeps = test::beepTimes(file);
    ASSERT_EQ(flashes.size(), 2u);
    ASSERT_EQ(beeps.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(flashes[i], instants[i], 0.002);
        // A beep's onset is found within a quarter period of its start.
        EXPECT_NEAR(beeps[i] - flashes[i], 0, 0.003) << i;
    }
}

TEST(SegmentWriter, EachRecordingCodecWritesABt709Segment)
{
    const struct {
        CaptureCodec codec;
        QString name;
    } cases[] = {{CaptureCodec::h264, "h264"}, {CaptureCodec::hevc, "hevc"}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString file = folder.filePath("segment.mp4");
        ASSERT_TRUE(SegmentWriter::canEncode(c.codec, QSize(64, 48)));
        SegmentWriter writer({file, QSize(64, 48), 30, c.codec, 1}, {});
        for (uint64_t i = 0; i < 3; ++i)
            writer.pushVideo(grayFrame(1'000'000'000 + i * 33'333'333));
        ASSERT_TRUE(writer.finish()) << c.name.toStdString();
        const QStringList entries = videoEntries(file, "codec_name,pix_fmt,color_range,color_space,color_primaries");
        for (const QString& expected : {"codec_name=" + c.name, QString("pix_fmt=yuv420p"), QString("color_range=tv"),
                                        QString("color_space=bt709"), QString("color_primaries=bt709")})
            EXPECT_TRUE(entries.contains(expected)) << c.name.toStdString() << ": " << entries.join(' ').toStdString();
    }
}

// A failure reaches the listener in German, on the writer's own thread, and
// leaves no file behind.
TEST(SegmentWriter, FailuresAreReportedOnTheWritersThread)
{
    const struct {
        const char* what;
        QString file; // in the test's folder
        bool withFrame;
        QString message;
    } cases[] = {
        {"folder missing", "missing/segment.mp4", true, "Die Aufnahme konnte nicht geschrieben werden: "},
        {"no frame", "segment.mp4", false, "Die Aufnahme endete vor ihrem ersten Bild."},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString file = folder.filePath(c.file);
        QString message;
        std::thread::id thread;
        SegmentWriter::Listener listener;
        listener.failed = [&](const Error& error) {
            message = error.message();
            thread = std::this_thread::get_id();
        };
        SegmentWriter writer({file, QSize(64, 48), 30, CaptureCodec::h264, 1}, listener);
        writer.pushAudio(0, std::vector<float>(960, 0.f), 1'000'000'000);
        if (c.withFrame)
            writer.pushVideo(grayFrame(1'000'000'000));
        EXPECT_FALSE(writer.finish()) << c.what;
        EXPECT_TRUE(message.startsWith(c.message)) << c.what << ": " << message.toStdString();
        EXPECT_NE(thread, std::this_thread::get_id()) << c.what;
        EXPECT_FALSE(QFile::exists(file)) << c.what;
    }
}

// The stop waits for the sound as the writer placed it. Later fragments are
// placed by sample count, so one whose read was held up between the latency
// and the clock (its stamp late) adds no time: only the next fragment
// brings the track to the picture's end. A track never handed any sound is
// not waited for.
TEST(SegmentWriter, WaitsForTheSoundPlacedUpToTheEndOfThePicture)
{
    using namespace std::chrono_literals;
    QTemporaryDir folder;
    constexpr uint64_t origin = 1'000'000'000, ms = 1'000'000;
    SegmentWriter writer({folder.filePath("segment.mp4"), QSize(64, 48), 30, CaptureCodec::h264, 2}, {});
    for (uint64_t i = 0; i < 3; ++i)
        writer.pushVideo(grayFrame(origin + i * 33'333'333));
    const uint64_t videoEnd = *writer.videoEnd(); // 100 ms in
    const auto fragment = [&](uint64_t taken, uint64_t late) {
        writer.pushAudio(0, std::vector<float>(2 * 480, 0.5f), origin + taken * ms + late * ms);
    };
    for (uint64_t taken = 0; taken < 80; taken += 10)
        fragment(taken, 0);
    fragment(80, 15); // reaches 105 ms by its stamp, 90 ms as placed
    EXPECT_FALSE(writer.waitForSound(videoEnd, 300ms));
    fragment(90, 0);
    EXPECT_TRUE(writer.waitForSound(videoEnd, 30s));
    EXPECT_TRUE(writer.finish());
}

// The sound follows its sample count through stamps that a held-up reader
// made late or early, yet a sound clock that really runs slow is kept with
// the picture. Three seconds of a 440 Hz tone in 10 ms fragments.
TEST(SegmentWriter, SoundStaysWholeThroughStrayStampsAndFollowsRealDrift)
{
    constexpr uint64_t origin = 1'000'000'000, fragmentNs = 10'000'000;
    constexpr size_t fragments = 300, fragmentSamples = 480;
    const struct {
        const char* name;
        std::function<int64_t(size_t)> offsetNs; // of fragment i's stamp from its true moment
        double soundSeconds; // where the tone ends: where the picture ends
    } cases[] = {
        {"one fragment read 150 ms late", [](size_t i) { return i == 120 ? 150'000'000 : 0; }, 3.0},
        {"a quarter second of stamps 40 ms early",
         [](size_t i) { return i >= 150 && i < 175 ? -40'000'000 : 0; }, 3.0},
        {"a sound clock 1.5 % slow: stamps gain 0.15 ms a fragment", [](size_t i) { return int64_t(i) * 150'000; },
         3.0 * 1.015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = folder.filePath("segment.mp4");
        SegmentWriter writer({file, QSize(64, 48), 30, CaptureCodec::h264, 1}, {});
        size_t written = 0;
        for (size_t i = 0; i < fragments; ++i) {
            const uint64_t at = origin + i * fragmentNs + uint64_t(c.offsetNs(i));
            for (; origin + written * 33'333'333 <= at; ++written)
                writer.pushVideo(grayFrame(origin + written * 33'333'333));
            std::vector<float> samples(2 * fragmentSamples);
            for (size_t s = 0; s < fragmentSamples; ++s) {
                const double t = double(i * fragmentSamples + s) / SegmentWriter::sampleRate;
                samples[2 * s] = samples[2 * s + 1] = float(0.5 * std::sin(2 * M_PI * 440 * t));
            }
            writer.pushAudio(0, std::move(samples), at);
        }
        ASSERT_TRUE(writer.finish());

        const std::vector<float> sound = test::decodeAudio(file, 0);
        const auto last = std::find_if(sound.rbegin(), sound.rend(), [](float x) { return std::abs(x) > 0.01f; });
        EXPECT_NEAR(double(sound.rend() - last) / SegmentWriter::sampleRate, c.soundSeconds, 0.025);
        if (c.soundSeconds == 3.0) {
            // The encoder's first block rises from silence.
            const std::vector<double> blocks = test::toneStrengths(sound, 440);
            EXPECT_EQ(std::count_if(blocks.begin() + 1, blocks.end(), [](double share) { return share < 0.9; }), 0)
                << test::describeTone(sound, 440).toStdString();
        }
    }
}
