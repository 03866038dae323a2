#include "camera/capture/CameraWebcamCapture.h"
#include "camera/matte/CameraMaskStore.h"
#include "camera/matte/CapturedSegment.h"
#include "camera/matte/FakeSegmenter.h"
#include "camera/matte/LiveCameraMasks.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

// The masks made while the camera records are the ones the cache takes
// afterwards: their times are the movie's frame times.
TEST(LiveMasksCapture, MasksMadeWhileRecordingAreReusedWhenTheTakeIsOpened)
{
    const QString package = freshScratchFolder("live-masks-capture") + "/take.btlive";
    QDir().mkpath(package);
    const QString movie = package + "/camera-1.mov";
    const auto liveLog = std::make_shared<SegmenterLog>();
    {
        CameraWebcamCapture capture(
            [](const QString&) {
                return std::make_unique<CameraSource>(CameraInput{"lavfi", "testsrc2=size=320x240:rate=30,realtime", {}});
            },
            {}, std::make_shared<LiveCameraMasks>(fakeSegmenters(liveLog)));
        QCoro::waitFor(capture.prepare({}, false, true));
        capture.startRecording(movie);
        QDeadlineTimer deadline(2000);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        capture.stopRecording();
        ASSERT_TRUE(QCoro::waitFor(capture.finish()));
    }
    QFile json(liveMaskFolder(movie) + "/live.json");
    ASSERT_TRUE(json.open(QIODevice::ReadOnly)) << "the recording ended well: its masks are kept";
    const std::optional<LiveMaskIndex> live = decodeLiveMaskIndex(json.readAll());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->width, 320);
    EXPECT_EQ(live->height, 240);

    const QJsonArray streams = probeJson(movie, {"-count_packets", "-show_streams", "-show_format"})["streams"].toArray();
    ASSERT_EQ(streams.size(), 1);
    const int frames = streams[0].toObject()["nb_read_packets"].toString().toInt();
    const double duration = probeJson(movie, {"-show_format"})["format"].toObject()["duration"].toString().toDouble();
    EXPECT_GE(live->entries.size(), 0.9 * frames);

    const QString screen = package + "/recording.mp4";
    runFfmpeg({"-f", "lavfi", "-i", QString("testsrc=size=320x180:rate=30:duration=%1").arg(duration), "-pix_fmt",
               "yuv420p", screen});
    auto composition = std::make_shared<Composition>();
    const MediaTime length = MediaTime::fromSeconds(duration);
    composition->insert(composition->addTrack(media::TrackKind::video),
                        {screen, 0, {MediaTime::zero(), length}, MediaTime::zero(), length});
    composition->insert(composition->addTrack(media::TrackKind::video),
                        {movie, 0, {MediaTime::zero(), length}, MediaTime::zero(), length});
    MediaAsset asset;
    asset.composition = composition;
    asset.movie.path = screen;
    const auto cacheLog = std::make_shared<SegmenterLog>();
    CameraMaskStore store({fakeSegmenters(cacheLog), &FileSystem::real()});
    const auto cache = store.cache(asset, {QString(64, 'a'), package + "/mattes-v1", CameraMatte()});
    const qsizetype masks = dynamic_cast<const StoredCameraMaskCache&>(*cache).index().entries.size();
    EXPECT_GE(masks, frames - 1);
    EXPECT_LE(cacheLog->segmented, masks - 0.9 * live->entries.size()) << "live masks taken: "
                                                                        << masks - cacheLog->segmented;
}
