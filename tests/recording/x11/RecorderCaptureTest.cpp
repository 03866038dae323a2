#include "platform/capture/TestWindow.h"
#include "platform/capture/X11CaptureService.h"
#include "recording/RecorderFixture.h"

#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <functional>

using namespace vido;
using namespace vido::test;

namespace {

// Lets the take run for a while with the event loop turning.
void runFor(int milliseconds)
{
    bool done = false;
    QTimer::singleShot(milliseconds, [&] { done = true; });
    waitUntil([&] { return done; }, milliseconds + 5000);
}

TEST(RecorderCapture, StartPauseResumePause)
{
    QTemporaryDir dir;
    X11CaptureService capture;
    SettingsStore settings(dir.filePath("settings.json"));
    FakePermissions permissions;
    FakeDialogs dialogs;
    const media::FFmpegProber prober;
    Recorder::Services services(capture, settings, permissions, dialogs, prober);
    services.videosFolder = dir.path();
    services.ownPid = QCoreApplication::applicationPid();
    services.inputRecorders = [](InputRecorder::Config) -> std::unique_ptr<SegmentInputRecorder> {
        return std::make_unique<FakeInputRecorder>();
    };
    Recorder recorder(std::move(services));

    const QList<CaptureDisplay> displays = capture.shareableContent(false, true).displays;
    ASSERT_FALSE(displays.isEmpty());
    recorder.useSource(CaptureFilter::ofDisplay(displays.first()), displays.first(), std::nullopt, QRectF(0, 0, 0.25, 0.25));
    recorder.setCountdownEnabled(false);
    recorder.setRecordingCodec(RecordingCodec::h264);
    recorder.setFramesPerSecond(30);
    recorder.setMicrophone(true);

    const auto reach = [&](RecorderPhase phase) {
        return waitUntil([&] { return recorder.phase() == phase; }, 20000);
    };
    // A still screen yields a frame a second: the take still records from
    // its first frame on, at the start and at the resume alike.
    TestWindow window(QRect(20, 20, 200, 150), 0xff0000);
    const auto recordingWithin = [&](double seconds, const std::function<void()>& ask) {
        const auto asked = std::chrono::steady_clock::now();
        ask();
        EXPECT_TRUE(reach(RecorderPhase::recording)) << recorder.status().toStdString();
        EXPECT_LE(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count(), seconds);
    };
    recordingWithin(0.5, [&] { QCoro::waitFor(recorder.startRecording()); });
    ASSERT_EQ(recorder.phase(), RecorderPhase::recording);
    const QString package = *recorder.pendingFolder();
    runFor(1000);
    QCoro::waitFor(recorder.togglePause());
    ASSERT_TRUE(reach(RecorderPhase::paused)) << recorder.status().toStdString();
    recordingWithin(0.5, [&] { QCoro::waitFor(recorder.togglePause()); });
    ASSERT_EQ(recorder.phase(), RecorderPhase::recording);
    runFor(1000);
    QCoro::waitFor(recorder.togglePause());
    ASSERT_TRUE(reach(RecorderPhase::paused)) << recorder.status().toStdString();

    const QStringList parts = TakeRecovery::segmentFiles(package);
    ASSERT_EQ(parts.size(), 2);
    double total = 0;
    for (const QString& part : parts) {
        EXPECT_TRUE(QFileInfo(part).fileName().startsWith(".part-"));
        const media::MediaInfo info = prober.probe(part);
        EXPECT_EQ(info.count(media::TrackKind::video), 1);
        EXPECT_EQ(info.count(media::TrackKind::audio), 1);
        const double seconds = TakeRecovery::playableDuration(part, prober).seconds();
        EXPECT_GT(seconds, 0.5);
        total += seconds;
    }
    EXPECT_NEAR(recorder.completedDuration(), total, 1e-9);
    EXPECT_EQ(recorder.segments().size(), 2);

    QFile file(package + "/.take-recovery.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TakeRecovery record = TakeRecovery::decoded(file.readAll());
    ASSERT_EQ(record.entries.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(parts[i], package + "/.part-" + record.entries[i].token.toString() + ".mp4");
        EXPECT_EQ(record.entries[i].clicks.size(), 1);
        EXPECT_TRUE(record.entries[i].input);
    }

    // Stopping joins the two segments into the saved take.
    QCoro::waitFor(recorder.stopRecording());
    EXPECT_EQ(recorder.phase(), RecorderPhase::ready);
    const QString movie = package + "/recording.mp4";
    EXPECT_TRUE(recorder.status().startsWith("Aufnahme gespeichert.")) << recorder.status().toStdString();
    EXPECT_EQ(recorder.lastFile(), movie);
    const media::MediaInfo joined = prober.probe(movie);
    EXPECT_EQ(joined.count(media::TrackKind::video), 1);
    EXPECT_EQ(joined.count(media::TrackKind::audio), 1);
    EXPECT_NEAR(TakeRecovery::playableDuration(movie, prober).seconds(), total, 1.0 / 30);
    EXPECT_TRUE(TakeRecovery::segmentFiles(package).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(package + "/.take-recovery.json"));
}

} // namespace
