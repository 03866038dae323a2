#include "camera/matte/CameraMaskIndex.h"
#include "camera/matte/CapturedSegment.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "platform/compression/RasterCompression.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace vido;

namespace {

QByteArray compressed(int width, int height, char value = 'x')
{
    const QByteArray raw(width * height, value);
    return compressRaster(raw.constData(), raw.size());
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(CameraMaskFormat, EntryForATimeReachesBackAFifteenthOfASecond)
{
    const QList<CameraMaskEntry> entries{{1.0, 0, 1, 1, 1}, {2.0, 1, 1, 1, 1}};
    const struct {
        double time;
        std::optional<double> found;
    } cases[] = {
        {1.00, 1.0}, {1.15, 1.0}, {1.16, std::nullopt}, {1.0 - 0.00009, 1.0}, {0.5, std::nullopt}, {2.1, 2.0},
    };
    for (const auto& c : cases) {
        const std::optional<CameraMaskEntry> entry = maskEntryAt(entries, c.time);
        EXPECT_EQ(entry ? std::optional<double>(entry->time) : std::nullopt, c.found) << c.time;
    }
    EXPECT_FALSE(maskEntryAt({}, 1.0));
}

TEST(CameraMaskFormat, RastersAreReadOnlyWhenWhole)
{
    const QByteArray good = compressed(4, 3);
    const QByteArray oneShort(11, 'y'); // one byte short of 4 × 3
    const QByteArray shortRaster = compressRaster(oneShort.constData(), oneShort.size());
    const QByteArray bytes = good + shortRaster + QByteArray("bvx2\x0c\x00\x00\x00", 8);
    const int64_t goodLength = good.size();
    const struct {
        const char* name;
        CameraMaskEntry entry;
        bool readable;
    } cases[] = {
        {"whole", {0, 0, goodLength, 4, 3}, true},
        {"length 0", {0, 0, 0, 4, 3}, false},
        {"width 2049", {0, 0, goodLength, 2049, 3}, false},
        {"wrong size", {0, 0, goodLength, 3, 4 + 1}, false},
        {"a byte short", {0, goodLength, int64_t(shortRaster.size()), 4, 3}, false},
        {"past the end", {0, 1, goodLength, 4, 3}, false},
        {"offset at the largest integer", {0, std::numeric_limits<int64_t>::max(), goodLength, 4, 3}, false},
        {"negative offset", {0, -1, goodLength, 4, 3}, false},
        {"another format", {0, goodLength + shortRaster.size(), 8, 4, 3}, false},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> raster = readMaskRaster(bytes, c.entry);
        EXPECT_EQ(raster.has_value(), c.readable) << c.name;
        if (raster) {
            EXPECT_EQ(*raster, QByteArray(12, 'x'));
        }
    }
}

TEST(CameraMaskFormat, IndexesKeepTheirFieldsAndRefuseOtherSchemas)
{
    const CameraMaskIndex index{2, "abc", {{0.5, 0, 10, 256, 144}, {0.533, 10, 7, 256, 144}}};
    const QByteArray json = encodeMaskIndex(index);
    EXPECT_EQ(json, R"({"schema":2,"key":"abc","entries":[{"time":0.5,"offset":0,"length":10,"width":256,"height":144},)"
                    R"({"time":0.533,"offset":10,"length":7,"width":256,"height":144}]})");
    const std::optional<CameraMaskIndex> read = decodeMaskIndex(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries, index.entries);
    EXPECT_FALSE(decodeMaskIndex(R"({"schema":1,"key":"abc","entries":[]})"));
    EXPECT_FALSE(decodeMaskIndex(R"({"schema":2,"entries":[]})"));
    EXPECT_FALSE(decodeMaskIndex("bvx2"));
    const std::optional<LiveMaskIndex> live =
        decodeLiveMaskIndex(encodeMaskIndex(LiveMaskIndex{2, 640, 360, index.entries}));
    ASSERT_TRUE(live);
    EXPECT_EQ(live->width, 640);
    EXPECT_EQ(live->entries, index.entries);
}

TEST(CameraMaskFormat, LiveMasksAreTakenForTheirOwnFrameSizeWithinTwoMilliseconds)
{
    QTemporaryDir dir;
    const QString package = dir.filePath("take.btlive");
    const QString camera = package + "/camera-1.mov";
    const QString live = liveMaskFolder(camera);
    EXPECT_EQ(live, package + "/mattes-v1/.live-camera-1.mov");
    ASSERT_TRUE(QDir().mkpath(live));
    const QByteArray first = compressed(4, 3);
    const QByteArray second = compressed(4, 3, 'z');
    writeBytes(live + "/masks.lzfse", second + first); // stored in completion order
    writeBytes(live + "/live.json",
               encodeMaskIndex(LiveMaskIndex{2, 640, 360,
                                             {{0.0, second.size(), first.size(), 4, 3}, {0.1, 0, second.size(), 4, 3}}}));
    CompositionEdit edit{camera, 0, MediaTimeRange::fromSeconds(0, 1), MediaTime::fromSeconds(2),
                         MediaTime::fromSeconds(1)};

    EXPECT_FALSE(readLiveMasks(edit, dir.filePath("elsewhere.mattes-v1")));
    const std::optional<CapturedSegment> segment = readLiveMasks(edit, package + "/mattes-v1/");
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->start, 2.0);
    EXPECT_EQ(segment->end, 3.0);

    const std::optional<MaskRaster> atStart = segment->raster(QSize(640, 360), 2.0);
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->compressed, first);
    const std::optional<MaskRaster> near = segment->raster(QSize(640, 360), 2.1015);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->compressed, second);
    EXPECT_EQ(near->time, 2.1015);
    EXPECT_FALSE(segment->raster(QSize(640, 360), 2.103)) << "3 ms away";
    EXPECT_FALSE(segment->raster(QSize(320, 180), 2.0)) << "another frame size";
    EXPECT_FALSE(segment->raster(QSize(640, 360), 3.0)) << "after the segment";
    EXPECT_FALSE(segment->raster(QSize(640, 360), 1.99)) << "before the segment";
}

TEST(CameraMaskFormat, ALiveFolderBesideALooseMovieIsNeverRead)
{
    QTemporaryDir dir;
    const QString camera = dir.filePath("a.mov");
    ASSERT_TRUE(QDir().mkpath(liveMaskFolder(camera)));
    writeBytes(liveMaskFolder(camera) + "/live.json", encodeMaskIndex(LiveMaskIndex{2, 4, 3, {}}));
    writeBytes(liveMaskFolder(camera) + "/masks.lzfse", {});
    const CompositionEdit edit{camera, 0, MediaTimeRange::fromSeconds(0, 1), MediaTime::zero(), MediaTime::fromSeconds(1)};
    // The loose movie's own matte directory is a.mov.mattes-v1, not its neighbour folder.
    EXPECT_FALSE(readLiveMasks(edit, camera + ".mattes-v1"));
}

// A camera stamped on arrival may deliver frames closer together than the
// 2 ms reach of a live mask: each mask still goes to one frame, its nearest.
TEST(CameraMaskFormat, FramesAskedInTimeOrderTakeEachLiveMaskOnceAndTheNearest)
{
    QTemporaryDir dir;
    const QString camera = dir.filePath("take.btlive/camera-1.mov");
    const QString live = liveMaskFolder(camera);
    ASSERT_TRUE(QDir().mkpath(live));
    const QByteArray a = compressed(4, 3, 'a');
    const QByteArray b = compressed(4, 3, 'b');
    writeBytes(live + "/masks.lzfse", a + b);
    writeBytes(live + "/live.json", encodeMaskIndex(LiveMaskIndex{2, 640, 360,
                                                                  {{0.1, 0, a.size(), 4, 3},
                                                                   {0.1012, a.size(), b.size(), 4, 3}}}));
    const CompositionEdit edit{camera, 0, MediaTimeRange::fromSeconds(0, 1), MediaTime::zero(),
                               MediaTime::fromSeconds(1)};
    const std::optional<CapturedSegment> segment = readLiveMasks(edit, dir.filePath("take.btlive/mattes-v1"));
    ASSERT_TRUE(segment);

    const struct {
        const char* name;
        QList<double> frames;
        QList<QByteArray> masks; // empty: computed
    } cases[] = {
        {"each its own", {0.1, 0.1012}, {a, b}},
        {"the nearer of two in reach", {0.1012}, {b}},
        {"the frame after one that took a mask computes its own", {0.1012, 0.1016}, {b, {}}},
    };
    for (const auto& c : cases) {
        qsizetype firstUnused = 0;
        for (qsizetype i = 0; i < c.frames.size(); ++i) {
            const std::optional<MaskRaster> mask = segment->raster(QSize(640, 360), c.frames[i], firstUnused);
            EXPECT_EQ(mask ? mask->compressed : QByteArray(), c.masks[i]) << c.name << ", frame " << i;
        }
    }
}
