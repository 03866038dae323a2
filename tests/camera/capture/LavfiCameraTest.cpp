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

constexpr int movieTicks = 90000; // the writer's time scale
constexpr int frameTicks = movieTicks / 30;

// A test picture paced like a camera, through the same demuxer and decoder.
// Its own stamps count from zero, far from the machine's clock: the source
// stamps its frames as they arrive. `onTheClock` moves them onto the
// machine's monotonic clock, where the source trusts them as a camera's.
CameraWebcamCapture::Opener lavfiCamera(bool onTheClock = false)
{
    return [onTheClock](const QString&) {
        QString graph = QStringLiteral("testsrc2=size=320x240:rate=30,realtime");
        if (onTheClock)
            graph += QStringLiteral(",setpts=PTS+%1/TB").arg(double(monotonicNanoseconds()) / 1e9, 0, 'f', 6);
        return std::make_unique<CameraSource>(CameraInput{"lavfi", graph, {}});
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

// Turns the event loop until `frames` frames of the movie are on disk (a
// fragment reaches it with each keyframe, at least once a second).
bool recordUntil(const QString& movie, int frames)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        turnEventLoop(200);
        if (QFileInfo::exists(movie) && videoStream(movie)["nb_read_packets"].toString().toInt() >= frames)
            return true;
    }
    return false;
}

// The presentation times of the movie's frames in display order, and the
// last frame's duration, in the movie's ticks.
struct FrameTimes {
    QList<qint64> starts;
    qint64 lastDuration = 0;
};

FrameTimes frameTimes(const QString& movie)
{
    const QJsonArray packets =
        test::probeJson(movie, {"-select_streams", "v:0", "-show_entries", "packet=pts,duration"})["packets"].toArray();
    FrameTimes times;
    qint64 last = -1;
    for (const QJsonValue& value : packets) {
        const QJsonObject packet = value.toObject();
        const qint64 start = packet["pts"].toInteger();
        times.starts.append(start);
        if (start > last) {
            last = start;
            times.lastDuration = packet["duration"].toInteger();
        }
    }
    std::sort(times.starts.begin(), times.starts.end());
    return times;
}

// The movie holds the frames the source delivered from the first one on, each
// at its stamp: the first at the start, none twice, in order, and the movie
// lasts until the last frame's end. A source with stamps of its own keeps
// them: its frames lie on its frame grid however late they come.
TEST(LavfiCamera, RecordsAVideoOnlyMovieFromItsFirstFrame)
{
    struct Case {
        const char* name;
        bool onTheClock;
    };
    for (const Case& c : {Case{"stamped on arrival", false}, Case{"stamped by the source", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString movie = dir.filePath("camera-1.mov");
        CameraWebcamCapture capture(lavfiCamera(c.onTheClock));
        QCoro::waitFor(capture.prepare({}, false, true));
        const double asked = double(monotonicNanoseconds()) / 1e9;
        capture.startRecording(movie);
        ASSERT_TRUE(recordUntil(movie, 31));
        capture.stopRecording();
        const std::optional<double> start = QCoro::waitFor(capture.finish());
        ASSERT_TRUE(start);
        EXPECT_LE(*start, double(monotonicNanoseconds()) / 1e9);
        if (!c.onTheClock) {
            EXPECT_GE(*start, asked) << "a frame that came before the start";
        }

        const QJsonObject stream = videoStream(movie);
        ASSERT_FALSE(stream.isEmpty()) << "one stream, video";
        EXPECT_EQ(stream["codec_name"].toString(), "h264");
        EXPECT_EQ(stream["codec_type"].toString(), "video");
        EXPECT_EQ(stream["time_base"].toString(), QStringLiteral("1/%1").arg(movieTicks));
        const FrameTimes times = frameTimes(movie);
        ASSERT_GE(times.starts.size(), 31);
        EXPECT_EQ(times.starts.first(), 0);
        for (qsizetype i = 1; i < times.starts.size(); ++i) {
            const qint64 step = times.starts[i] - times.starts[i - 1];
            if (c.onTheClock) {
                // A busy writer drops a frame rather than fall behind, but
                // never moves one off the source's grid.
                ASSERT_GT(step, 0) << "frame " << i;
                ASSERT_EQ(step % frameTicks, 0) << "frame " << i << " step " << step;
            } else {
                ASSERT_GT(step, 0) << "frame " << i;
            }
        }
        EXPECT_EQ(times.lastDuration, frameTicks);
        EXPECT_EQ(stream["duration_ts"].toInteger(), times.starts.last() + times.lastDuration);
    }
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
    QDeadlineTimer deadline(60000);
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
