#include "export/WavWriter.h"

#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace vido;

namespace {

uint32_t le32(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + offset);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(WavWriter, TitleChunkLayout)
{
    struct Case {
        QString title;
        uint32_t textSize; // with the zero byte
        qsizetype chunkSize;
    };
    const Case cases[] = {
        {"", 1, 22},
        {"abc", 4, 24},                                                 // odd length: no pad
        {"ab", 3, 24},                                                  // even length: one pad byte
        {QString(40000, 'x'), 32768, 32788},                            // a byte budget of 32,767
        {QString(20000, QChar(0xE4)), 32767, 32788},                    // "ä" is never split
        {QString::fromUtf8("e\xcc\x81").repeated(20000), 32767, 32788}, // nor "e" from its accent
    };
    for (const Case& c : cases) {
        const QByteArray chunk = WavWriter::titleChunk(c.title);
        ASSERT_EQ(chunk.size(), c.chunkSize) << c.title.size();
        EXPECT_EQ(chunk.left(4), "LIST");
        EXPECT_EQ(le32(chunk, 4), uint32_t(chunk.size() - 8));
        EXPECT_EQ(chunk.mid(8, 8), "INFOINAM");
        EXPECT_EQ(le32(chunk, 16), c.textSize);
        const QByteArray text = chunk.mid(20, c.textSize);
        EXPECT_EQ(text.back(), '\0');
        EXPECT_TRUE(c.title.toUtf8().startsWith(text.chopped(1)));
        EXPECT_TRUE(chunk.mid(20 + c.textSize).count('\0') == chunk.size() - 20 - c.textSize);
    }
    EXPECT_EQ(WavWriter::titleChunk(""), QByteArray("LIST\x0e\0\0\0INFOINAM\x01\0\0\0\0\0", 22));
}

TEST(WavWriter, FilesReadBackWithTheirTitleAfterOddData)
{
    QTemporaryDir dir;
    struct Case {
        int channels;
        int bits;
        int frames;
        const char* codec;
    };
    const Case cases[] = {
        {1, 24, 3, "pcm_s24le"}, // 9 data bytes: padded
        {2, 16, 3, "pcm_s16le"},
        {3, 24, 5, "pcm_s24le"}, // the extensible format
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1-%2.wav").arg(c.channels).arg(c.bits));
        {
            WavWriter writer(FileSystem::real(), path, 44100, c.channels, c.bits);
            std::vector<float> samples{0.5f, -1.0f, 1.0f, 0.0f, -0.25f};
            std::vector<const float*> planes(size_t(c.channels), samples.data());
            writer.write(planes.data(), c.frames);
            writer.finish(QString::fromUtf8("Übung 1"));
        }
        const QByteArray bytes = readAll(path);
        EXPECT_EQ(le32(bytes, 4), uint32_t(bytes.size() - 8));
        EXPECT_TRUE(bytes.endsWith(WavWriter::titleChunk(QString::fromUtf8("Übung 1"))));

        const QJsonObject probe = test::probeJson(path, {"-show_streams", "-show_format"});
        const QJsonObject stream = probe["streams"].toArray().at(0).toObject();
        EXPECT_EQ(stream["codec_name"].toString(), c.codec);
        EXPECT_EQ(stream["channels"].toInt(), c.channels);
        EXPECT_EQ(stream["duration_ts"].toInt(), c.frames);
        EXPECT_EQ(probe["format"].toObject()["tags"].toObject()["title"].toString(), QString::fromUtf8("Übung 1"));
    }
}

TEST(WavWriter, SamplesAreRoundedAndClamped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.wav");
    {
        WavWriter writer(FileSystem::real(), path, 48000, 1, 16);
        const float samples[] = {1.0f, -1.0f, 2.0f, 0.5f};
        const float* planes[] = {samples};
        writer.write(planes, 4);
        writer.finish({});
    }
    const QByteArray bytes = readAll(path);
    const qsizetype data = bytes.indexOf("data") + 8;
    EXPECT_EQ(le32(bytes, data - 4), 8u);
    const auto sample = [&](int i) { return qFromLittleEndian<int16_t>(bytes.constData() + data + 2 * i); };
    EXPECT_EQ(sample(0), 32767);
    EXPECT_EQ(sample(1), -32768);
    EXPECT_EQ(sample(2), 32767);
    EXPECT_EQ(sample(3), 16384);
}
