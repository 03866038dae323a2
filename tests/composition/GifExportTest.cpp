#include "composition/EditorError.h"
#include "composition/GifExport.h"
#include "composition/MovieExport.h"
#include "platform/media/VideoDecoder.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace vido;

namespace {

struct ParsedGif {
    std::optional<int> loops;
    QList<int> delays; // centiseconds
    int images = 0;
    QSize size;
};

// Walks the blocks of a GIF file: sizes, the NETSCAPE loop count and the
// delay of every graphic control extension.
ParsedGif parseGif(const QByteArray& bytes)
{
    ParsedGif gif;
    auto u8 = [&](qsizetype at) { return at < bytes.size() ? uint8_t(bytes[at]) : 0; };
    auto u16 = [&](qsizetype at) { return u8(at) | (u8(at + 1) << 8); };
    auto skipSubBlocks = [&](qsizetype at) {
        while (at < bytes.size() && u8(at) != 0)
            at += u8(at) + 1;
        return at + 1;
    };
    if (!bytes.startsWith("GIF89a"))
        return gif;
    gif.size = QSize(u16(6), u16(8));
    qsizetype at = 13;
    if (u8(10) & 0x80)
        at += 3 * (1 << ((u8(10) & 7) + 1));
    while (at < bytes.size()) {
        const uint8_t block = u8(at);
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            const uint8_t label = u8(at + 1);
            if (label == 0xF9)
                gif.delays.append(u16(at + 4));
            if (label == 0xFF && bytes.mid(at + 3, 11) == "NETSCAPE2.0")
                gif.loops = u16(at + 16);
            at = skipSubBlocks(at + 2);
        } else if (block == 0x2C) {
            ++gif.images;
            const uint8_t flags = u8(at + 9);
            at += 10;
            if (flags & 0x80)
                at += 3 * (1 << ((flags & 7) + 1));
            at = skipSubBlocks(at + 1);
        } else {
            break;
        }
    }
    return gif;
}

} // namespace

TEST(GifExport, FrameCountsAndStarts)
{
    const QList<std::tuple<double, int, int64_t>> counts{
        {2.0, 15, 30}, {2.0, 10, 20}, {2.03, 10, 21}, {1.01, 30, 31}, {31.0 / 30, 30, 31}, {0.01, 30, 1}, {0, 30, 1}};
    for (const auto& [seconds, fps, n] : counts)
        EXPECT_EQ(GifExport::frameCount(seconds, fps), n) << seconds << " " << fps;
    for (const double bad : {std::nan(""), double(INFINITY), 1e300})
        EXPECT_THROW(GifExport::frameCount(bad, 30), EditorError);

    // 15 fps: 7, 6, 7 cs; 60 fps would round to 1-2 cs and is held at 2.
    int64_t start = 0;
    QList<int64_t> fifteen;
    for (int i = 0; i <= 3; ++i)
        fifteen.append(start = GifExport::frameStart(i, 15, start));
    EXPECT_EQ(fifteen, QList<int64_t>({0, 7, 13, 20}));
    EXPECT_EQ(GifExport::frameStart(1, 60, 0), 2);
    EXPECT_EQ(GifExport::frameStart(2, 60, 2), 4);
}

TEST(GifExport, ExportedGifLoopsWithItsDelays)
{
    const QString folder = test::scratchFolder() + "/gif";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    struct Case {
        int fps;
        double from, to;
        int images; // above 50 fps a GIF keeps 50 a second and its length
    };
    for (const Case& c : {Case{15, 1, 2, 15}, Case{50, 1, 2, 50}, Case{60, 0, 5, 250}}) {
        SCOPED_TRACE(c.fps);
        EditorVideo::MovieExportJob r;
        r.asset = {media::FFmpegProber().probe(test::fixturePath(test::Fixture::barcode60)), nullptr};
        r.range = MediaTimeRange::fromSeconds(c.from, c.to);
        r.destination = folder + QString("/film-%1.gif").arg(c.fps);
        r.settings.format = VideoExportSettings::Format::gif;
        r.settings.fps = c.fps;
        r.settings.shortEdge = 180;
        QList<double> fractions;
        EditorVideo::exportMovie(r, [&](ExportProgress p) { fractions.append(p.fraction); });

        QFile file(r.destination);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const ParsedGif gif = parseGif(file.readAll());
        EXPECT_EQ(gif.size, QSize(320, 180));
        EXPECT_EQ(gif.loops, 0);
        EXPECT_EQ(gif.images, c.images);
        ASSERT_EQ(gif.delays.size(), c.images);
        int sum = 0;
        for (const int delay : gif.delays) {
            EXPECT_GE(delay, 2);
            sum += delay;
        }
        EXPECT_EQ(sum, std::lround(100 * (c.to - c.from)));
        const double played = test::probeJson(r.destination, {"-show_format"})["format"].toObject()["duration"]
                                  .toString()
                                  .toDouble();
        EXPECT_NEAR(played, c.to - c.from, 0.01);

        ASSERT_FALSE(fractions.isEmpty());
        EXPECT_EQ(fractions.last(), 1.0);
        const qsizetype written = fractions.indexOf(1.0 * GifExport::movieShare);
        EXPECT_GE(written, 0);
        for (qsizetype i = 1; i < fractions.size(); ++i)
            EXPECT_GE(fractions[i], fractions[i - 1]);
        EXPECT_EQ(fractions.size() - written - 1, c.images);
        EXPECT_EQ(QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(".BRISKTALLOW").size(), 0);
    }

    // At 60 fps GIF frame i shows the latest movie frame at or before i / 50.
    const auto decoder = media::openVideoDecoder(folder + "/film-60.gif", 0);
    for (int i = 0; i < 250; i += 7)
        ASSERT_EQ(test::barcodeOf(decoder->frame(i / 50.0 + 0.005).image->view()), i * 6 / 5) << i;
}
