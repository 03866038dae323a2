#include "editor/timeline/base/TimelineThumbnails.h"

#include "render/raster/QImageConversion.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using namespace vido;
using test::Fixture;

namespace {

// The real grabber, counting the pictures asked of it.
struct CountingGrabber final : media::FrameGrabber {
    media::FFmpegFrameGrabber real;
    mutable std::atomic<int> requests = 0;
    // Stops the load at the first request when set.
    std::stop_source* stopAtFirst = nullptr;

    Image image(const QString& path, const Request& request, std::stop_token stop) const override
    {
        ++requests;
        return real.image(path, request, stop);
    }
    std::vector<Image> images(const QString& path, const std::vector<Request>& batch,
                              std::stop_token stop) const override
    {
        requests += int(batch.size());
        if (stopAtFirst)
            stopAtFirst->request_stop();
        return real.images(path, batch, stop);
    }
};

// A package in a fresh folder holding a copy of the fixture as its recording.
QString packageWith(Fixture fixture)
{
    static int made = 0;
    const QString package = test::scratchFolder() + QStringLiteral("/p%1.btlive").arg(++made);
    QDir().mkpath(package);
    const QString movie = package + "/recording.mp4";
    QFile::copy(test::fixturePath(fixture), movie);
    return movie;
}

QString cacheOf(const QString& movie)
{
    return QFileInfo(movie).path() + "/.timeline-v1";
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void setModified(const QString& path, time_t seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

int codeOf(const QImage& image)
{
    return test::barcodeOf(imageFromQImage(image.convertToFormat(QImage::Format_RGBA8888_Premultiplied)).view());
}

} // namespace

TEST(TimelineThumbnails, OnePicturePerStartedSecondAtMost48)
{
    struct Case {
        const char* name;
        double duration;
        std::vector<double> times;
    };
    std::vector<double> hour;
    for (int i = 0; i < 48; ++i)
        hour.push_back((i + 0.5) * 12.5);
    const Case cases[] = {
        {"zero", 0, {}},
        {"negative", -1, {}},
        {"infinite", std::numeric_limits<double>::infinity(), {}},
        {"not a number", std::nan(""), {}},
        {"3.2 s", 3.2, {0.4, 1.2, 2.0, 2.8}},
        {"0.3 s", 0.3, {0.15}},
        {"ten minutes", 600, hour},
    };
    for (const Case& c : cases) {
        const std::vector<double> times = TimelineThumbnails::frameTimes(c.duration);
        ASSERT_EQ(times.size(), c.times.size()) << c.name;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1e-9) << c.name << " " << i;
    }
}

TEST(TimelineThumbnails, TheKeyFolderNamesSizeModificationAndCount)
{
    EXPECT_EQ(TimelineThumbnails::keyFolderName(500, 20, 250'000'000, 20), "500-20.25-20");
    EXPECT_EQ(TimelineThumbnails::keyFolderName(0, 20, 0, 1), "0-20.0-1");
    EXPECT_EQ(TimelineThumbnails::keyFolderName(7, 1'765'500'000, 500'000'000, 48), "7-1765500000.5-48");
    EXPECT_EQ(TimelineThumbnails::keyFolderName(3, 1'765'000'000, 0, 48), "3-1765000000.0-48") << "fixed, never 1.765e+09";

    // The real status of a file: not a movie, so no pictures, but its key.
    const QString movie = packageWith(Fixture::notAMovie);
    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(500, 'x'));
    file.close();
    setModified(movie, 20, 250'000'000);
    EXPECT_TRUE(TimelineThumbnails::frames(movie, 20, {}).empty());
    EXPECT_EQ(entries(cacheOf(movie)), QStringList{"500-20.25-20"});
    setModified(movie, 20, 0);
    TimelineThumbnails::frames(movie, 20, {});
    EXPECT_EQ(entries(cacheOf(movie)), QStringList{"500-20.0-20"}) << "the old key folder is gone";
}

TEST(TimelineThumbnails, PicturesAreCachedAndASecondLoadDecodesNothing)
{
    CountingGrabber grabber;
    const TimelineThumbnails::Services services{grabber, FileSystem::real()};
    const QString movie = packageWith(Fixture::barcode60);
    const std::vector<double> times = TimelineThumbnails::frameTimes(3.2);

    const std::vector<QImage> first = TimelineThumbnails::frames(movie, 3.2, {}, services);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(grabber.requests, 4);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].size(), QSize(190, 107));
        const int code = codeOf(first[i]);
        EXPECT_GE(code, std::floor((times[i] - 0.35) * 60)) << i;
        EXPECT_LE(code, std::ceil((times[i] + 0.35) * 60)) << i;
    }
    const QStringList keys = entries(cacheOf(movie));
    ASSERT_EQ(keys.size(), 1);
    const QString key = cacheOf(movie) + "/" + keys.front();
    EXPECT_EQ(entries(key), QStringList({"0.jpg", "1.jpg", "2.jpg", "3.jpg"}));

    grabber.requests = 0;
    const std::vector<QImage> second = TimelineThumbnails::frames(movie, 3.2, {}, services);
    EXPECT_EQ(grabber.requests, 0);
    ASSERT_EQ(second.size(), 4u);
    for (size_t i = 0; i < second.size(); ++i)
        EXPECT_EQ(codeOf(second[i]), codeOf(first[i])) << i;

    // A damaged picture is decoded again and rewritten; strays go.
    QFile damaged(key + "/2.jpg");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a picture");
    damaged.close();
    QFile(cacheOf(movie) + "/stray.txt").open(QIODevice::WriteOnly);
    QDir().mkpath(cacheOf(movie) + "/old-key");
    QFile(cacheOf(movie) + "/old-key/0.jpg").open(QIODevice::WriteOnly);
    grabber.requests = 0;
    EXPECT_EQ(TimelineThumbnails::frames(movie, 3.2, {}, services).size(), 4u);
    EXPECT_EQ(grabber.requests, 1);
    EXPECT_FALSE(QImage(key + "/2.jpg").isNull());
    EXPECT_EQ(entries(cacheOf(movie)), keys);

    // A rewritten movie gets a new folder in place of the old one.
    QFile::remove(movie);
    QFile::copy(test::fixturePath(Fixture::rotated), movie);
    grabber.requests = 0;
    const std::vector<QImage> turned = TimelineThumbnails::frames(movie, 1, {}, services);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].size(), QSize(60, 107)) << "upright, fitted";
    EXPECT_EQ(grabber.requests, 1);
    const QStringList newKeys = entries(cacheOf(movie));
    ASSERT_EQ(newKeys.size(), 1);
    EXPECT_NE(newKeys, keys);
    EXPECT_TRUE(newKeys.front().endsWith("-1"));
}

TEST(TimelineThumbnails, ALooseMovieLeavesNothingOnDisk)
{
    const QString folder = test::scratchFolder() + "/loose";
    QDir().mkpath(folder);
    const QString movie = folder + "/take.mp4";
    QFile::copy(test::fixturePath(Fixture::barcode60), movie);
    CountingGrabber grabber;
    const TimelineThumbnails::Services services{grabber, FileSystem::real()};
    EXPECT_EQ(TimelineThumbnails::frames(movie, 3.2, {}, services).size(), 4u);
    EXPECT_EQ(TimelineThumbnails::frames(movie, 3.2, {}, services).size(), 4u);
    EXPECT_EQ(grabber.requests, 8) << "decoded each time";
    EXPECT_EQ(entries(folder), QStringList{"take.mp4"});
}

TEST(TimelineThumbnails, AFailingFileSystemCallStillGivesEveryPicture)
{
    const QString movie = packageWith(Fixture::barcode60);
    test::FaultyFileSystem counting;
    const TimelineThumbnails::Services clean{TimelineThumbnails::Services::real().grabber, counting};
    ASSERT_EQ(TimelineThumbnails::frames(movie, 3.2, {}, clean).size(), 4u);
    const int calls = counting.calls();
    ASSERT_GT(calls, 10);
    for (int call = 1; call <= calls; ++call) {
        QDir(cacheOf(movie)).removeRecursively();
        test::FaultyFileSystem fs;
        fs.failAt(call, EIO);
        const TimelineThumbnails::Services services{TimelineThumbnails::Services::real().grabber, fs};
        const std::vector<QImage> frames = TimelineThumbnails::frames(movie, 3.2, {}, services);
        EXPECT_EQ(frames.size(), 4u) << "failing call " << call << ": " << fs.log().value(call - 1).toStdString();
        for (const QImage& frame : frames)
            EXPECT_FALSE(frame.isNull());
        for (const QString& key : entries(cacheOf(movie)))
            for (const QString& name : entries(cacheOf(movie) + "/" + key))
                EXPECT_TRUE(name.endsWith(".jpg") && !name.contains('-')) << "no temporary file left: " << name.toStdString();
    }
}

TEST(TimelineThumbnails, ACancelledLoadGivesNoPictures)
{
    const QString movie = packageWith(Fixture::barcode60);
    std::stop_source before;
    before.request_stop();
    EXPECT_TRUE(TimelineThumbnails::frames(movie, 3.2, before.get_token()).empty());

    CountingGrabber grabber;
    std::stop_source during;
    grabber.stopAtFirst = &during;
    const TimelineThumbnails::Services services{grabber, FileSystem::real()};
    EXPECT_TRUE(TimelineThumbnails::frames(movie, 3.2, during.get_token(), services).empty());
}

TEST(TimelineThumbnails, PicturesPastTheEndOfACutOffMovieShowItsLastPicture)
{
    // Cut at seven tenths of its bytes, so its last seconds are gone.
    const std::vector<QImage> frames = TimelineThumbnails::frames(packageWith(Fixture::cutFragmented), 4, {});
    ASSERT_EQ(frames.size(), 4u);
    const int last = codeOf(frames[3]);
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 3.5 * 30 - 0.35 * 30) << "not a picture from near 3.5 s";
    EXPECT_GE(last, codeOf(frames[2]));

    const std::vector<QImage> longer = TimelineThumbnails::frames(packageWith(Fixture::barcode60), 8, {});
    ASSERT_EQ(longer.size(), 8u);
    for (size_t i = 5; i < longer.size(); ++i)
        EXPECT_EQ(codeOf(longer[i]), 299) << i;
}
