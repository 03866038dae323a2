#include "camera/capture/CameraWebcamCapture.h"
#include "platform/capture/TestWindow.h"
#include "platform/capture/X11CaptureService.h"
#include "recording/RecorderFixture.h"
#include "recording/TakeRecoverer.h"
#include "store/ProjectLoad.h"
#include "store/SaveBaseline.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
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
    const auto recordingAfter = [&](const std::function<void()>& ask) {
        ask();
        EXPECT_TRUE(reach(RecorderPhase::recording)) << recorder.status().toStdString();
    };
    recordingAfter([&] { QCoro::waitFor(recorder.startRecording()); });
    ASSERT_EQ(recorder.phase(), RecorderPhase::recording);
    const QString package = *recorder.pendingFolder();
    runFor(1000);
    QCoro::waitFor(recorder.togglePause());
    ASSERT_TRUE(reach(RecorderPhase::paused)) << recorder.status().toStdString();
    recordingAfter([&] { QCoro::waitFor(recorder.togglePause()); });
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

// A take of the test display with a camera paced like a real one: lavfi
// through the same demuxer, decoder, stamps and writer.
struct CameraTake {
    explicit CameraTake(const QString& folder)
        : settings(folder + "/settings.json")
        , services(capture, settings, permissions, dialogs, prober)
    {
        services.videosFolder = folder;
        services.ownPid = QCoreApplication::applicationPid();
        services.webcams = [] {
            return std::make_unique<CameraWebcamCapture>([](const QString&) {
                return std::make_unique<CameraSource>(CameraInput{"lavfi", "testsrc2=size=320x240:rate=30,realtime", {}});
            });
        };
        recorder = std::make_unique<Recorder>(std::move(services));
        const QList<CaptureDisplay> displays = capture.shareableContent(false, true).displays;
        EXPECT_FALSE(displays.isEmpty());
        recorder->useSource(CaptureFilter::ofDisplay(displays.first()), displays.first(), std::nullopt, QRectF(0, 0, 0.25, 0.25));
        recorder->setCountdownEnabled(false);
        recorder->setRecordingCodec(RecordingCodec::h264);
        recorder->setFramesPerSecond(30);
        recorder->setWebcam(true);
    }
    bool reach(RecorderPhase phase)
    {
        return waitUntil([&] { return recorder->phase() == phase; }, 20000);
    }
    // Records a segment of about `milliseconds` and pauses.
    void recordSegment(int milliseconds)
    {
        QCoro::waitFor(recorder->phase() == RecorderPhase::paused ? recorder->togglePause() : recorder->startRecording());
        ASSERT_TRUE(reach(RecorderPhase::recording)) << recorder->status().toStdString();
        runFor(milliseconds);
        QCoro::waitFor(recorder->togglePause());
        ASSERT_TRUE(reach(RecorderPhase::paused)) << recorder->status().toStdString();
    }

    X11CaptureService capture;
    SettingsStore settings;
    FakePermissions permissions;
    FakeDialogs dialogs;
    const media::FFmpegProber prober;
    Recorder::Services services;
    std::unique_ptr<Recorder> recorder;
};

QList<CameraPlacement::Part> cameraParts(const QString& package)
{
    std::optional<SaveBaseline> baseline;
    const EditingProject project = ProjectMetadata::load(package + "/recording.mp4", baseline);
    return project.camera && project.camera->parts ? *project.camera->parts : QList<CameraPlacement::Part>{};
}

TEST(RecorderCapture, EverySegmentRecordsItsCamera)
{
    QTemporaryDir dir;
    CameraTake take(dir.path());
    take.recordSegment(1500);
    const QString package = *take.recorder->pendingFolder();
    take.recordSegment(1500);
    const QList<TakeSegment> segments = take.recorder->segments();
    ASSERT_EQ(segments.size(), 2);
    for (const TakeSegment& segment : segments) {
        ASSERT_TRUE(segment.cameraFile);
        EXPECT_TRUE(QFileInfo(*segment.cameraFile).fileName().startsWith("camera-"));
        EXPECT_GE(segment.cameraOffset, 0);
        EXPECT_LE(segment.cameraOffset, 0.5);
        EXPECT_GT(TakeRecovery::playableDuration(*segment.cameraFile, take.prober).seconds(), 1.0);
    }
    EXPECT_NE(segments[0].cameraFile, segments[1].cameraFile);

    QCoro::waitFor(take.recorder->stopRecording());
    ASSERT_EQ(take.recorder->phase(), RecorderPhase::ready) << take.recorder->status().toStdString();
    const QList<CameraPlacement::Part> parts = cameraParts(package);
    ASSERT_EQ(parts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(package + "/" + parts[i].filename, *segments[i].cameraFile);
        EXPECT_DOUBLE_EQ(parts[i].offset, segments[i].cameraOffset);
        EXPECT_TRUE(QFileInfo::exists(package + "/" + parts[i].filename));
    }
    EXPECT_NEAR(parts[1].at, segments[0].duration.seconds(), 1e-6);
}

// Run by the test below in a process of its own, which it kills in the
// second segment.
TEST(RecorderCapture, DISABLED_CameraTakeUntilKilled)
{
    CameraTake take(qEnvironmentVariable("CAMERA_TAKE_FOLDER"));
    take.recordSegment(1500);
    QCoro::waitFor(take.recorder->togglePause());
    ASSERT_TRUE(take.reach(RecorderPhase::recording));
    runFor(60000);
}

TEST(RecorderCapture, AKilledCameraTakeIsRecovered)
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CAMERA_TAKE_FOLDER", dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RecorderCapture.DISABLED_CameraTakeUntilKilled", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted());
    // Killed once the second segment's camera has a fragment on disk.
    const media::FFmpegProber prober;
    QString package;
    const bool secondCamera = waitUntil(
        [&] {
            QDirIterator found(dir.path(), {"*.btlive"}, QDir::Dirs, QDirIterator::Subdirectories);
            if (!found.hasNext() || child.state() != QProcess::Running)
                return child.state() != QProcess::Running;
            package = found.next();
            const QStringList cameras = QDir(package).entryList({"camera-*.mov"}, QDir::Files);
            if (cameras.size() < 2)
                return false;
            for (const QString& camera : cameras) {
                try {
                    if (TakeRecovery::playableDuration(package + "/" + camera, prober).seconds() < 1.0)
                        return false;
                } catch (const Error&) {
                    return false;
                }
            }
            return true;
        },
        40000);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_TRUE(secondCamera && !package.isEmpty()) << child.readAllStandardOutput().toStdString();

    TakeRecoverer recoverer(prober);
    ASSERT_EQ(recoverer.interruptedTakes(QFileInfo(package).path(), std::nullopt), QStringList{package});
    const auto recovered = QCoro::waitFor(recoverer.recover(package));
    EXPECT_EQ(recovered.movie, package + "/recording.mp4");
    // The killed segment's camera was recorded when it started, so both come back.
    const QList<CameraPlacement::Part> parts = cameraParts(package);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].at, 0);
    EXPECT_GT(parts[1].at, 1.0);
    EXPECT_NE(parts[0].filename, parts[1].filename);
    for (const CameraPlacement::Part& part : parts) {
        EXPECT_GE(part.offset, 0);
        EXPECT_LE(part.offset, 0.5);
        // At least the second the kill waited for, which may end exactly there.
        EXPECT_GE(TakeRecovery::playableDuration(package + "/" + part.filename, prober).seconds(), 1.0);
    }
}

} // namespace
