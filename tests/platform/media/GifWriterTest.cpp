#include "platform/media/GifWriter.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// The MD5 of each decoded picture, in order (timestamps left out).
QStringList pictureHashes(const QString& gif)
{
    const QString list = gif + ".md5";
    if (!test::runFfmpeg({"-i", gif, "-pix_fmt", "rgb24", "-f", "framemd5", list}))
        return {};
    QFile file(list);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList hashes;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.startsWith('#') && !line.trimmed().isEmpty())
            hashes.append(QString::fromLatin1(line.split(',').last().trimmed()));
    return hashes;
}

} // namespace

// Frames reduced side by side come out as one palette graph run over all of
// them in order gives them (ffmpeg's own run of the same graph).
TEST(GifWriter, FramesReducedSideBySideEqualOneGraphInOrder)
{
    const QString folder = test::scratchFolder();
    const QSize size(160, 90);
    const int frames = 7;
    QByteArray raw;
    {
        media::GifWriter writer(folder + "/ours.gif", size, {}, 3);
        for (int i = 0; i < frames; ++i) {
            Image image(size.width(), size.height());
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    image.pixel(x, y) = {uint8_t(x * 3 + i * 17), uint8_t(y * 5 + x), uint8_t((x * y + i * 40) >> 2),
                                         255};
            for (int y = 0; y < size.height(); ++y)
                raw.append(reinterpret_cast<const char*>(image.row(y)), size.width() * 4);
            writer.write(image.view(), 4 * i); // 25 fps
        }
        writer.finish(4 * frames);
    }
    QFile rawFile(folder + "/frames.rgba");
    ASSERT_TRUE(rawFile.open(QIODevice::WriteOnly));
    rawFile.write(raw);
    rawFile.close();
    ASSERT_TRUE(test::runFfmpeg({"-f", "rawvideo", "-pix_fmt", "rgba", "-s", "160x90", "-r", "25", "-i",
                                 rawFile.fileName(), "-vf",
                                 "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1", "-loop", "0",
                                 folder + "/theirs.gif"}));

    const QStringList ours = pictureHashes(folder + "/ours.gif");
    EXPECT_EQ(ours.size(), frames);
    EXPECT_EQ(ours, pictureHashes(folder + "/theirs.gif"));
}
