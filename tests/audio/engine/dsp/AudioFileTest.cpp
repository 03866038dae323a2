#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "Signals.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vido;
using namespace vido::test;

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

Planar readAll(const QString& path, int& channels, double& rate)
{
    auto reader = AudioFile::open(path);
    channels = reader->channels();
    rate = reader->sampleRate();
    Planar p(channels, static_cast<size_t>(reader->length()));
    auto ptrs = p.pointers();
    EXPECT_EQ(reader->read(ptrs.data(), static_cast<int>(p.frames()) + 100), static_cast<int>(p.frames()));
    return p;
}

} // namespace

TEST(AudioFile, OurCafIsWhatFfmpegReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.caf"));
    const auto signal = whiteNoise(2, 12345, 0.3, 2);
    writeCaf(path, signal, 44100);

    const QString probe = QString::fromUtf8(run(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                                          QStringLiteral("stream=codec_name,sample_rate,channels,duration_ts"),
                                                                          QStringLiteral("-of"), QStringLiteral("csv=p=0"), path}));
    EXPECT_EQ(probe.trimmed(), QStringLiteral("pcm_f32le,44100,2,12345"));
    const QByteArray raw = run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                                          QStringLiteral("-f"), QStringLiteral("f32le"), QStringLiteral("-")});
    ASSERT_EQ(raw.size(), qsizetype(12345 * 2 * 4));
    const auto* f = reinterpret_cast<const float*>(raw.constData());
    for (size_t i = 0; i < 12345; ++i) {
        ASSERT_EQ(f[2 * i], signal.channels[0][i]);
        ASSERT_EQ(f[2 * i + 1], signal.channels[1][i]);
    }
}

TEST(AudioFile, ReadsFfmpegCafsOfEveryLinearFormatAndSeeksExactly)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.caf"));
    const auto signal = whiteNoise(2, 4800, 0.2, 8);
    writeCaf(source, signal, 48000);
    struct Case {
        const char* codec;
        double tolerance;
    };
    for (const Case& c : {Case{"pcm_s16le", 1.0 / 32768}, Case{"pcm_s16be", 1.0 / 32768}, Case{"pcm_s24le", 1.0 / 8388608},
                          Case{"pcm_s32be", 1e-7}, Case{"pcm_f32be", 0}, Case{"pcm_f64le", 0}, Case{"pcm_s8", 1.0 / 128}}) {
        SCOPED_TRACE(c.codec);
        const QString path = dir.filePath(QStringLiteral("%1.caf").arg(QLatin1String(c.codec)));
        run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), source, QStringLiteral("-c:a"),
                                        QLatin1String(c.codec), path});
        int channels = 0;
        double rate = 0;
        const auto read = readAll(path, channels, rate);
        ASSERT_EQ(channels, 2);
        EXPECT_EQ(rate, 48000);
        ASSERT_EQ(read.frames(), 4800u);
        for (size_t ch = 0; ch < 2; ++ch) {
            for (size_t i = 0; i < 4800; ++i)
                ASSERT_NEAR(read.channels[ch][i], std::clamp(signal.channels[ch][i], -1.0f, 1.0f), c.tolerance) << i;
        }
        auto reader = AudioFile::open(path);
        reader->seek(4000);
        Planar part(2, 1000);
        auto ptrs = part.pointers();
        EXPECT_EQ(reader->read(ptrs.data(), 1000), 800);
        EXPECT_EQ(part.channels[1][0], read.channels[1][4000]);
    }
}

TEST(AudioFile, UnfinishedDataReadsToTheLastWholeFrame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.caf"));
    const auto signal = whiteNoise(2, 1000, 0.2, 1);
    {
        CafWriter writer(path, 2, 48000);
        writer.write(signal.constPointers().data(), 1000);
        // Never closed: the size stays −1; a torn last frame is cut off.
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\0\0\0", 3);
    file.close();
    int channels = 0;
    double rate = 0;
    const auto read = readAll(path, channels, rate);
    EXPECT_EQ(read.frames(), 1000u);
    EXPECT_EQ(read.channels[1][999], signal.channels[1][999]);
}

TEST(AudioFile, OtherFormatsNeedTheDecoder)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                    QStringLiteral("sine=d=0.1"), wav});
    EXPECT_THROW(AudioFile::open(wav), AudioRenderCache::Failure);
    EXPECT_THROW(AudioFile::open(dir.filePath(QStringLiteral("missing.caf"))), Error);
    EXPECT_EQ(AudioRenderCache::Failure::unreadable().message(), QStringLiteral("Die Tonspur konnte nicht gelesen werden."));
}

// Chunk sizes near the largest 64-bit number, on the description and on an
// unknown chunk, are refused instead of moving the read position past them.
TEST(AudioFile, ChunkSizesBeyondTheFileAreRefused)
{
    QFile found(QStringLiteral(VIDO_TEST_DATA "/chunk-size-beyond-file.caf"));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    const QByteArray description = found.readAll();
    QByteArray unknownChunk = description;
    unknownChunk.insert(8, QByteArray("free") + QByteArray::fromHex("7fffffffffffffff"));
    QTemporaryDir dir;
    for (const QByteArray& bytes : {description, unknownChunk}) {
        const QString path = dir.filePath(QStringLiteral("damaged.caf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_THROW(AudioFile::open(path), AudioRenderCache::Failure);
    }
}
