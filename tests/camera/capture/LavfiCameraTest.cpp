#include "camera/capture/CameraWebcamCapture.h"
#include "platform/capture/MonotonicClock.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace vido;

namespace {

constexpr double frameSeconds = 1.0 / 30;

// A test picture paced like a camera, through the same demuxer and decoder.
CameraWebcamCapture::Opener lavfiCamera()
{
    return [](const QString&) {
        return std::make_unique<CameraSource>(CameraInput{"lavfi", "testsrc2=size=320x240:rate=30,realtime", {}});
    };
}

void turnEventLoop(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QJsonObject videoStream(const QString& movie)
{
    const QJsonArray streams = test::probeJson(movie, {"-count_packets", "-show_streams"})["streams"].toArray();
    return streams.size() == 1 ? streams[0].toObject() : QJsonObject();
}

TEST(LavfiCamera, RecordsAVideoOnlyMovieFromItsFirstFrame)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("camera-1.mov");
    CameraWebcamCapture capture(lavfiCamera());
    QCoro::waitFor(capture.prepare({}, false, true));
    const double asked = double(monotonicNanoseconds()) / 1e9;
    capture.startRecording(movie);
    turnEventLoop(2000);
    capture.stopRecording();
    const std::optional<double> start = QCoro::waitFor(capture.finish());
    ASSERT_TRUE(start);
    EXPECT_GE(*start, asked);
    EXPECT_LE(*start, double(monotonicNanoseconds()) / 1e9);

    const QJsonObject stream = videoStream(movie);
    ASSERT_FALSE(stream.isEmpty()) << "one stream, video";
    EXPECT_EQ(stream["codec_name"].toString(), "h264");
    EXPECT_EQ(stream["codec_type"].toString(), "video");
    const QStringList rate = stream["avg_frame_rate"].toString().split('/');
    ASSERT_EQ(rate.size(), 2);
    EXPECT_NEAR(rate[0].toDouble() / rate[1].toDouble(), 30, 1.5);
    const int frames = stream["nb_read_packets"].toString().toInt();
    EXPECT_GT(frames, 30);
    const double duration =
        test::probeJson(movie, {"-show_format"})["format"].toObject()["duration"].toString().toDouble();
    EXPECT_NEAR(duration, frames * frameSeconds, 1.5 * frameSeconds);
}

// Run by the test below in a process of its own, which it kills.
TEST(LavfiCamera, DISABLED_RecordsUntilKilled)
{
    const QString movie = qEnvironmentVariable("CAMERA_KILL_MOVIE");
    ASSERT_FALSE(movie.isEmpty());
    CameraWebcamCapture capture(lavfiCamera());
    QCoro::waitFor(capture.prepare({}, false, true));
    capture.startRecording(movie);
    turnEventLoop(60000);
}

TEST(LavfiCamera, AKilledRecordingsFinishedFragmentsPlay)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("camera-killed.mov");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CAMERA_KILL_MOVIE", movie);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LavfiCamera.DISABLED_RecordsUntilKilled", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted());
    // Two fragments on disk: a keyframe starts one at least every second.
    QDeadlineTimer deadline(30000);
    int frames = 0;
    while (frames < 45 && !deadline.hasExpired() && child.state() == QProcess::Running) {
        turnEventLoop(200);
        if (QFileInfo::exists(movie))
            frames = videoStream(movie)["nb_read_packets"].toString().toInt();
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_GE(frames, 45) << child.readAllStandardOutput().toStdString();
    // Every frame of the finished fragments decodes.
    const QJsonArray streams = test::probeJson(movie, {"-count_frames", "-show_streams"})["streams"].toArray();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_GE(streams[0].toObject()["nb_read_frames"].toString().toInt(), 45);
}

// A real camera, where the machine has one.
TEST(VideoNodeCamera, RecordsInItsHighPreset)
{
    const QStringList nodes = QDir("/dev").entryList({"video*"}, QDir::System);
    const auto readable = std::find_if(nodes.cbegin(), nodes.cend(),
                                       [](const QString& node) { return QFileInfo("/dev/" + node).isReadable(); });
    if (readable == nodes.cend())
        GTEST_SKIP() << "no readable /dev/video* on this machine";
    const QString node = "/dev/" + *readable;
    QTemporaryDir dir;
    const QString movie = dir.filePath("camera-node.mov");
    CameraWebcamCapture capture([node](const QString&) { return std::make_unique<CameraSource>(CameraInput::ofNode(node)); });
    QCoro::waitFor(capture.prepare(node, false, true));
    capture.startRecording(movie);
    turnEventLoop(1500);
    capture.stopRecording();
    EXPECT_TRUE(QCoro::waitFor(capture.finish()));
    EXPECT_EQ(videoStream(movie)["codec_name"].toString(), "h264");
}

} // namespace
