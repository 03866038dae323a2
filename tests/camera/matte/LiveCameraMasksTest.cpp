#include "camera/matte/LiveCameraMasks.h"

#include "camera/matte/CapturedSegment.h"
#include "camera/matte/FakeSegmenter.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <memory>

using namespace vido;
using namespace vido::test;

namespace {

struct Recording {
    QString movie;
    std::shared_ptr<SegmenterLog> log = std::make_shared<SegmenterLog>();
    LiveCameraMasks masks{fakeSegmenters(log)};
    std::shared_ptr<const Image> picture = std::make_shared<const Image>(16, 9, Image::Contents::Transparent);

    explicit Recording(const QString& name) : movie(freshScratchFolder(name) + "/take.btlive/camera-1.mov") { }

    void frame(double seconds, QSize natural = {640, 360}) { masks.picture(picture, natural, seconds); }
    void finish(bool keep)
    {
        // Shared: the finishing thread still holds it after waking the test.
        auto done = std::make_shared<std::promise<void>>();
        masks.finish(keep, [done] { done->set_value(); });
        done->get_future().wait();
    }
    QString folder() const { return liveMaskFolder(movie); }
    std::optional<LiveMaskIndex> index() const
    {
        QFile file(folder() + "/live.json");
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return decodeLiveMaskIndex(file.readAll());
    }
};

} // namespace

TEST(LiveCameraMasks, FramesFromTheStartOnOfTheFirstSizeGetMasksInTimeOrder)
{
    Recording r("live-masks-kept");
    r.frame(9.0); // before the files are open
    r.masks.begin(r.movie, 10.0);
    r.frame(9.99);             // before the movie's first frame
    r.frame(10.0);             // the first frame: time 0
    r.frame(10.1, {320, 180}); // another size
    r.frame(10.2);
    r.frame(10.3);
    r.finish(true);

    const std::optional<LiveMaskIndex> index = r.index();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->width, 640);
    EXPECT_EQ(index->height, 360);
    ASSERT_EQ(index->entries.size(), 3);
    EXPECT_DOUBLE_EQ(index->entries[0].time, 0.0);
    EXPECT_NEAR(index->entries[1].time, 0.2, 1e-9);
    QFile file(r.folder() + "/masks.lzfse");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const CameraMaskEntry& entry : index->entries)
        EXPECT_TRUE(readMaskRaster(bytes, entry)) << entry.time;
}

TEST(LiveCameraMasks, BusyWorkersDropFramesAndFinishWaitsForThoseInSegmentation)
{
    Recording r("live-masks-busy");
    r.masks.begin(r.movie, 0);
    r.log->close();
    for (int i = 0; i < 4; ++i)
        r.frame(0.3 - 0.1 * i); // later times first: they complete in another order than time
    r.log->awaitWaiting(3);
    r.frame(0.5); // all three busy: dropped
    auto done = std::make_shared<std::promise<void>>();
    r.masks.finish(true, [done] { done->set_value(); });
    r.log->release();
    done->get_future().wait();
    const std::optional<LiveMaskIndex> index = r.index();
    ASSERT_TRUE(index);
    ASSERT_EQ(index->entries.size(), 3) << "the fourth and the late frame were dropped";
    EXPECT_TRUE(std::is_sorted(index->entries.begin(), index->entries.end(),
                               [](const CameraMaskEntry& a, const CameraMaskEntry& b) { return a.time < b.time; }));
}

TEST(LiveCameraMasks, NothingIsLeftWithoutAStartAMaskOrAResult)
{
    const struct {
        const char* name;
        double start;
        int frames;
        bool keep;
    } cases[] = {
        {"invalid start", std::numeric_limits<double>::quiet_NaN(), 2, true},
        {"no mask", 0, 0, true},
        {"no result", 0, 2, false},
    };
    for (const auto& c : cases) {
        Recording r(QString("live-masks-none-%1").arg(c.frames) + (c.keep ? "k" : "d") + (std::isnan(c.start) ? "n" : ""));
        r.masks.begin(r.movie, c.start);
        for (int i = 0; i < c.frames; ++i)
            r.frame(0.1 * i);
        r.finish(c.keep);
        EXPECT_FALSE(QFileInfo::exists(r.folder())) << c.name;
    }
}
