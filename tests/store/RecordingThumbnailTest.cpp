#include "store/RecordingThumbnail.h"

#include "render/raster/QImageConversion.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QFile>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace vido::test {
namespace {

// A 160×90 bar-code movie at 20 fps: the frame index tells the time of a thumbnail.
QString barcodeMovie(double seconds)
{
    const QString path = scratchFolder() + QStringLiteral("/thumb-%1.mp4").arg(seconds);
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i",
                   QStringLiteral("color=black:s=160x90:r=20:d=%1,format=yuv420p,").arg(seconds) + barcodeFilter(),
                   "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "40", path});
    return path;
}

int frameOf(const RecordingThumbnail& thumbnail)
{
    if (!thumbnail.image())
        return -1;
    const Image image = imageFromQImage(*thumbnail.image());
    return barcodeOf(image.view());
}

TEST(RecordingThumbnail, TheImageIsTheExactFrameAQuarterInAtMostTwoSeconds)
{
    struct Case {
        double seconds;
        int frame;
        QString duration;
    };
    const Case cases[] = {{6, 30, "0:06"}, {60, 40, "1:00"}, {0.4, 2, "0:00"}};
    for (const Case& c : cases)
        barcodeMovie(c.seconds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        RecordingThumbnail thumbnail;
        QCoro::waitFor(thumbnail.load(barcodeMovie(c.seconds)));
        ASSERT_TRUE(thumbnail.image());
        EXPECT_EQ(thumbnail.image()->size(), QSize(160, 90));
        EXPECT_EQ(frameOf(thumbnail), c.frame);
        EXPECT_EQ(thumbnail.duration(), c.duration);
    }
}

TEST(RecordingThumbnail, GivenTimesStayInsideTheMovie)
{
    struct Case {
        std::optional<double> at;
        double duration;
        double expected;
    };
    const Case cases[] = {{std::nullopt, 6, 1.5}, {std::nullopt, 60, 2.0}, {std::nullopt, 0.4, 0.1},
                          {9.0, 6, 6.0},          {-1.0, 6, 0.0},          {3.25, 6, 3.25}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RecordingThumbnail::imageTime(c.duration, c.at), c.expected) << c.at.value_or(-99);

    RecordingThumbnail thumbnail;
    QCoro::waitFor(thumbnail.load(barcodeMovie(6), std::nullopt, 3.0));
    EXPECT_EQ(frameOf(thumbnail), 60);
}

TEST(RecordingThumbnail, DurationTexts)
{
    struct Case {
        double seconds;
        std::optional<QString> text;
    };
    const Case cases[] = {{59.9, "0:59"},       {125.7, "2:05"},      {3600, "60:00"},
                          {0, std::nullopt},    {-3, std::nullopt},   {INFINITY, std::nullopt},
                          {NAN, std::nullopt},  {1e300, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(RecordingThumbnail::durationText(c.seconds), c.text) << c.seconds;
}

TEST(RecordingThumbnail, AnUnreadableFilePublishesNothing)
{
    RecordingThumbnail thumbnail;
    int changes = 0;
    QObject::connect(&thumbnail, &RecordingThumbnail::changed, [&] { ++changes; });
    QCoro::waitFor(thumbnail.load(fixturePath(Fixture::notAMovie)));
    QCoro::waitFor(thumbnail.load(scratchFolder() + "/fehlt.mp4"));
    EXPECT_FALSE(thumbnail.image());
    EXPECT_FALSE(thumbnail.duration());
    EXPECT_EQ(changes, 0);
}

TEST(RecordingThumbnail, WithAProjectTheImageIsTheComposedFrame)
{
    RecordingThumbnail thumbnail;
    QCoro::waitFor(thumbnail.load(barcodeMovie(6), EditingProject(), 1.0));
    ASSERT_TRUE(thumbnail.image());
    EXPECT_LE(thumbnail.image()->width(), RecordingThumbnail::maximumSize.width());
    EXPECT_LE(thumbnail.image()->height(), RecordingThumbnail::maximumSize.height());
    EXPECT_EQ(frameOf(thumbnail), 20);
    EXPECT_EQ(thumbnail.duration(), "0:06");
}

// Media whose prober and grabber can be made to stop the caller or to fail.
struct ScriptedMedia {
    media::FFmpegProber realProber;
    media::FFmpegFrameGrabber realGrabber;
    std::stop_source* stopDuringProbe = nullptr;
    std::stop_source* stopDuringGrab = nullptr;
    bool grabFails = false;
    std::counting_semaphore<>* holdProbes = nullptr;
    std::atomic<int> probing = 0;

    struct Prober final : media::MediaProber {
        ScriptedMedia& owner;
        explicit Prober(ScriptedMedia& owner) : owner(owner) {}
        media::MediaInfo probe(const QString& path, std::stop_token) const override
        {
            if (owner.stopDuringProbe)
                owner.stopDuringProbe->request_stop();
            ++owner.probing;
            if (owner.holdProbes) {
                owner.holdProbes->acquire();
                owner.holdProbes->release();
            }
            return owner.realProber.probe(path);
        }
    } prober{*this};
    struct Grabber final : media::FrameGrabber {
        ScriptedMedia& owner;
        explicit Grabber(ScriptedMedia& owner) : owner(owner) {}
        Image image(const QString& path, const Request& request, std::stop_token) const override
        {
            if (owner.stopDuringGrab)
                owner.stopDuringGrab->request_stop();
            if (owner.grabFails)
                throw std::runtime_error("kaputt");
            return owner.realGrabber.image(path, request);
        }
        std::vector<Image> images(const QString& path, const std::vector<Request>& requests,
                                  std::stop_token stop) const override
        {
            return owner.realGrabber.images(path, requests, stop);
        }
    } grabber{*this};
    RecordingThumbnail::Media media{prober, grabber};
};

TEST(RecordingThumbnail, CancellationIsHonouredBeforeEachPublication)
{
    ScriptedMedia scripted;
    {
        std::stop_source stop;
        scripted.stopDuringProbe = &stop;
        RecordingThumbnail thumbnail(scripted.media);
        QCoro::waitFor(thumbnail.load(barcodeMovie(6), std::nullopt, std::nullopt, stop.get_token()));
        EXPECT_FALSE(thumbnail.duration());
        EXPECT_FALSE(thumbnail.image());
        scripted.stopDuringProbe = nullptr;
    }
    {
        std::stop_source stop;
        scripted.stopDuringGrab = &stop;
        RecordingThumbnail thumbnail(scripted.media);
        QCoro::waitFor(thumbnail.load(barcodeMovie(6), std::nullopt, std::nullopt, stop.get_token()));
        EXPECT_EQ(thumbnail.duration(), "0:06");
        EXPECT_FALSE(thumbnail.image());
    }
}

TEST(RecordingThumbnail, AFailedImageKeepsTheEarlierOneAndShowsTheNewDuration)
{
    ScriptedMedia scripted;
    RecordingThumbnail thumbnail(scripted.media);
    QCoro::waitFor(thumbnail.load(barcodeMovie(6)));
    ASSERT_EQ(frameOf(thumbnail), 30);
    scripted.grabFails = true;
    QCoro::waitFor(thumbnail.load(barcodeMovie(60)));
    EXPECT_EQ(thumbnail.duration(), "1:00");
    EXPECT_EQ(frameOf(thumbnail), 30);
}

// Qt scales and converts large images in parts on its global pool and waits
// for them: thumbnails loading there would hold the library's painting back
// for as long as their decodes take.
TEST(RecordingThumbnail, LoadingThumbnailsLeaveQtsPoolToThePainting)
{
    ScriptedMedia scripted;
    std::counting_semaphore<> hold(0);
    scripted.holdProbes = &hold;
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    std::vector<std::unique_ptr<RecordingThumbnail>> thumbnails;
    std::vector<QCoro::Task<>> loads;
    for (int i = 0; i < threads; ++i) {
        thumbnails.push_back(std::make_unique<RecordingThumbnail>(scripted.media));
        loads.push_back(thumbnails.back()->load(barcodeMovie(6)));
    }
    while (scripted.probing < threads)
        std::this_thread::yield();

    // Let go after the painting, or after a minute in which it never came.
    std::mutex mutex;
    std::condition_variable painted;
    bool done = false, heldBack = false;
    std::thread releaser([&] {
        std::unique_lock lock(mutex);
        heldBack = !painted.wait_for(lock, std::chrono::minutes(1), [&] { return done; });
        hold.release();
    });
    QImage picture(1600, 1600, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    const QImage scaled = picture.scaled(3200, 3200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage converted = scaled.convertToFormat(QImage::Format_RGB888);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    painted.notify_all();
    releaser.join();
    EXPECT_FALSE(heldBack);
    EXPECT_EQ(converted.pixelColor(3199, 3199), QColor(Qt::red));
    for (QCoro::Task<>& load : loads)
        QCoro::waitFor(std::move(load));
}

} // namespace
} // namespace vido::test
