#include "camera/matte/CameraMaskEncoder.h"
#include "camera/matte/CameraMaskIndex.h"
#include "camera/matte/CameraMaskStore.h"
#include "camera/matte/CapturedSegment.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "base/Cancelled.h"
#include "base/Error.h"
#include "camera/matte/FakeSegmenter.h"
#include "platform/compression/RasterCompression.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using namespace vido;
using namespace vido::test;

namespace {

constexpr int frames = 25; // one second at 25 fps

// A recorded take in a package: the screen, and the camera as a second
// video track of its composition.
struct Take {
    QString package;
    QString screen;
    QString camera;
    MediaAsset asset;
    CameraMaskRequest request;

    explicit Take(const QString& name, const QString& cameraFile = {})
    {
        package = freshScratchFolder(name) + "/take.btlive";
        QDir().mkpath(package);
        screen = package + "/recording.mp4";
        camera = package + "/camera-1.mov";
        runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=1", "-pix_fmt", "yuv420p", screen});
        if (cameraFile.isEmpty())
            runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-pix_fmt", "yuv420p", camera});
        else
            QFile::copy(cameraFile, camera);
        auto composition = std::make_shared<Composition>();
        const MediaTime second = MediaTime::fromSeconds(1);
        composition->insert(composition->addTrack(media::TrackKind::video),
                            {screen, 0, {MediaTime::zero(), second}, MediaTime::zero(), second});
        composition->insert(composition->addTrack(media::TrackKind::video),
                            {camera, 0, {MediaTime::zero(), second}, MediaTime::zero(), second});
        asset.composition = composition;
        asset.movie.path = screen;
        request = {QString(64, 'a'), package + "/mattes-v1", CameraMatte()};
    }
    QString keyFolder() const { return request.directory + '/' + request.key; }
};

CameraMaskComputation fakes(const std::shared_ptr<SegmenterLog>& log)
{
    return {fakeSegmenters(log), &FileSystem::real()};
}

// Writes live masks of the camera movie as the recorder leaves them, one
// for each of `times` (seconds from its first frame).
void writeLiveMasks(const Take& take, QSize frame, const QList<double>& times)
{
    const QString folder = liveMaskFolder(take.camera);
    QDir().mkpath(folder);
    LiveMaskIndex index{2, frame.width(), frame.height(), {}};
    QByteArray bytes;
    for (double time : times) {
        const QByteArray raw(12, char(200));
        const QByteArray packed = compressRaster(raw.constData(), raw.size());
        index.entries.append({time, bytes.size(), packed.size(), 4, 3});
        bytes += packed;
    }
    QFile masks(folder + "/masks.lzfse");
    ASSERT_TRUE(masks.open(QIODevice::WriteOnly));
    masks.write(bytes);
    QFile json(folder + "/live.json");
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(encodeMaskIndex(index));
}

const StoredCameraMaskCache& stored(const std::shared_ptr<const CameraMaskCache>& cache)
{
    return dynamic_cast<const StoredCameraMaskCache&>(*cache);
}

} // namespace

TEST(CameraMaskComputation, EveryFrameGetsAMaskInBatchesOfEightWithProgressBelowOne)
{
    const Take take("matte-every-frame");
    const auto log = std::make_shared<SegmenterLog>();
    CameraMaskStore store(fakes(log));
    std::mutex mutex;
    QList<double> reports;
    const auto cache = store.cache(take.asset, take.request, [&](double value) {
        std::lock_guard lock(mutex);
        reports.append(value);
    });

    const CameraMaskIndex& index = stored(cache).index();
    ASSERT_EQ(index.entries.size(), frames);
    int64_t offset = 0;
    for (qsizetype i = 0; i < index.entries.size(); ++i) {
        const CameraMaskEntry& entry = index.entries[i];
        EXPECT_NEAR(entry.time, i / 25.0, 1e-6);
        EXPECT_EQ(entry.offset, offset) << "contiguous";
        offset += entry.length;
        EXPECT_TRUE(cache->raster(entry));
    }
    EXPECT_EQ(log->segmented, frames);
    EXPECT_EQ(log->restarts, 4) << "batches of 8, 8, 8 and 1 each start a sequence";
    ASSERT_EQ(reports.size(), 2) << "a report after each cycle";
    for (double value : reports)
        EXPECT_LE(value, 0.99);
    EXPECT_EQ(folderEntries(take.request.directory), QStringList{take.request.key}) << "no temporary folder left";
    EXPECT_TRUE(QFile::exists(take.keyFolder() + "/index.json"));

    // Asked again, the disk answers without segmenting.
    const auto again = store.cache(take.asset, take.request);
    EXPECT_EQ(stored(again).index().entries, index.entries);
    EXPECT_EQ(log->segmented, frames);
}

TEST(CameraMaskComputation, ATakeWithoutCameraGivesAnEmptyCacheAndWritesNothing)
{
    const Take take("matte-no-camera");
    auto composition = std::make_shared<Composition>();
    composition->insert(composition->addTrack(media::TrackKind::video),
                        take.asset.composition->tracks().first().edits.first());
    MediaAsset screenOnly;
    screenOnly.movie.path = take.screen;
    screenOnly.composition = composition;
    const auto log = std::make_shared<SegmenterLog>();
    CameraMaskStore store(fakes(log));
    const auto cache = store.cache(screenOnly, take.request);
    EXPECT_EQ(cache->key(), take.request.key);
    EXPECT_FALSE(cache->entry(0));
    EXPECT_EQ(log->segmented, 0);
    EXPECT_TRUE(folderEntries(take.request.directory).isEmpty());
}

TEST(CameraMaskComputation, LiveMasksOfTheRightSizeReplaceSegmentationAtBalancedQualityOnly)
{
    const QList<double> times{0.0, 0.04, 0.08, 0.121}; // the last one 1 ms off its frame
    const struct {
        const char* name;
        CameraMatte::Quality quality;
        QSize recorded;
        int segmented;
    } cases[] = {
        {"balanced", CameraMatte::Quality::balanced, {320, 240}, frames - 4},
        {"detailed", CameraMatte::Quality::detailed, {320, 240}, frames},
        {"another frame size", CameraMatte::Quality::balanced, {640, 480}, frames},
    };
    for (const auto& c : cases) {
        Take take(QStringLiteral("matte-live-%1").arg(c.name).replace(' ', '-'));
        take.request.settings.quality = c.quality;
        writeLiveMasks(take, c.recorded, times);
        const auto log = std::make_shared<SegmenterLog>();
        CameraMaskStore store(fakes(log));
        const auto cache = store.cache(take.asset, take.request);
        EXPECT_EQ(log->segmented, c.segmented) << c.name;
        const std::optional<QByteArray> first = cache->raster(*cache->entry(0));
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(uint8_t(first->at(0)) == 200, c.segmented < frames) << c.name;
        EXPECT_FALSE(QFile::exists(liveMaskFolder(take.camera))) << "loading clears the live masks: " << c.name;
    }
}

TEST(CameraMaskComputation, AnUnreadableCameraFailsEveryWaiterAndLeavesNoFolder)
{
    const Take take("matte-unreadable", fixturePath(Fixture::notAMovie));
    const auto log = std::make_shared<SegmenterLog>();
    CameraMaskStore store(fakes(log));
    EXPECT_THROW(store.cache(take.asset, take.request), Error);
    EXPECT_TRUE(folderEntries(take.request.directory).isEmpty());
}

TEST(CameraMaskEncoder, AGapOfMoreThanAFifteenthOfASecondRestartsTheSequence)
{
    const auto log = std::make_shared<SegmenterLog>();
    CameraMaskEncoder encoder(CameraMatte::Quality::balanced, fakeSegmenters(log));
    const Image picture(8, 6, Image::Contents::Transparent);
    const struct {
        double time;
        int restarts;
    } steps[] = {{1.0, 0}, {1.15, 0}, {1.31, 1}, {1.2, 1}, {1.25, 1}};
    for (const auto& step : steps) {
        const MaskRaster raster = encoder.encode(picture, step.time);
        EXPECT_EQ(log->restarts, step.restarts) << step.time;
        EXPECT_EQ(raster.time, step.time);
        EXPECT_EQ(decompressRaster(raster.compressed.constData(), raster.compressed.size(), 12)->size(), 12);
    }
}

TEST(CameraMaskStore, CallersOfOneKeyShareOneComputationAndLeaveItOneByOne)
{
    const Take take("matte-shared");
    const auto log = std::make_shared<SegmenterLog>();
    log->close();
    CameraMaskStore store(fakes(log));
    std::stop_source firstStop;
    auto first = std::async(std::launch::async, [&] { return store.cache(take.asset, take.request, {}, firstStop.get_token()); });
    log->awaitWaiting();
    std::promise<double> joined;
    bool told = false;
    auto second = std::async(std::launch::async, [&] {
        return store.cache(take.asset, take.request, [&](double value) {
            if (!std::exchange(told, true))
                joined.set_value(value);
        });
    });
    EXPECT_EQ(joined.get_future().get(), 0.0) << "a late caller hears the current progress at once";
    firstStop.request_stop();
    EXPECT_THROW(first.get(), Cancelled);
    log->release();
    const auto cache = second.get();
    EXPECT_EQ(stored(cache).index().entries.size(), frames);
    EXPECT_EQ(log->segmented, frames) << "one computation";
}

TEST(CameraMaskStore, TheOnlyCallerLeavingStopsTheComputationAndNothingIsInstalled)
{
    const Take take("matte-cancelled");
    const auto log = std::make_shared<SegmenterLog>();
    log->close();
    {
        CameraMaskStore store(fakes(log));
        std::stop_source stop;
        auto waiting = std::async(std::launch::async, [&] { return store.cache(take.asset, take.request, {}, stop.get_token()); });
        log->awaitWaiting();
        stop.request_stop();
        EXPECT_THROW(waiting.get(), Cancelled);
        log->release();
    } // the store waits for its computation to end
    EXPECT_TRUE(folderEntries(take.request.directory).isEmpty());
}

TEST(CameraMaskStore, ANewerKeyOfTheDirectoryWinsAndClearingAnswersItsWaiters)
{
    const Take take("matte-newer");
    const auto log = std::make_shared<SegmenterLog>();
    log->close();
    CameraMaskStore store(fakes(log));
    auto older = std::async(std::launch::async, [&] { return store.cache(take.asset, take.request); });
    log->awaitWaiting();
    CameraMaskRequest newer = take.request;
    newer.key = QString(64, 'b');
    auto newest = std::async(std::launch::async, [&] { return store.cache(take.asset, newer); });
    log->release();
    EXPECT_EQ(stored(older.get()).index().entries.size(), frames) << "its waiters still get it";
    newest.get();
    EXPECT_EQ(folderEntries(take.request.directory), QStringList{newer.key});

    // Clearing during a computation answers with Cancelled and removes the folder.
    CameraMaskRequest third = take.request;
    third.key = QString(64, 'c');
    log->close();
    auto cleared = std::async(std::launch::async, [&] { return store.cache(take.asset, third); });
    log->awaitWaiting();
    store.clear(take.request.directory + '/');
    EXPECT_THROW(cleared.get(), Cancelled);
    log->release();
    EXPECT_FALSE(QDir(take.request.directory).exists());
}

TEST(CameraMaskStore, UnusableCachesOnDiskAreComputedAgainAndLoadingPrunes)
{
    const Take take("matte-unusable");
    const auto log = std::make_shared<SegmenterLog>();
    CameraMaskStore store(fakes(log));
    store.cache(take.asset, take.request);
    const QString index = take.keyFolder() + "/index.json";
    const QString masks = take.keyFolder() + "/masks.lzfse";
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    const auto rewrite = [](const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    // Schema 1, another key, rasters in another format.
    rewrite(index, QByteArray(good).replace("\"schema\":2", "\"schema\":1"));
    store.cache(take.asset, take.request);
    EXPECT_EQ(log->segmented, 2 * frames);
    rewrite(index, QByteArray(good).replace(take.request.key.toLatin1(), QByteArray(64, 'f')));
    store.cache(take.asset, take.request);
    EXPECT_EQ(log->segmented, 3 * frames);
    rewrite(masks, QByteArray("bvx2") + QByteArray(4000, '\0'));
    const auto recomputed = store.cache(take.asset, take.request);
    EXPECT_EQ(log->segmented, 4 * frames);
    EXPECT_TRUE(recomputed->raster(*recomputed->entry(0)));

    // Loading keeps the key, the folders of running computations, and nothing else.
    const QString running = take.request.directory + "/.0F8A2C3E-0000-4000-8000-000000000000";
    QDir().mkpath(running);
    QDir().mkpath(take.request.directory + "/.live-camera-2.mov");
    QDir().mkpath(take.request.directory + "/" + QString(64, 'e'));
    rewrite(take.request.directory + "/stray.txt", "x");
    store.cache(take.asset, take.request);
    EXPECT_EQ(folderEntries(take.request.directory),
              (QStringList{".0F8A2C3E-0000-4000-8000-000000000000", take.request.key}));
    EXPECT_EQ(log->segmented, 4 * frames);
}
