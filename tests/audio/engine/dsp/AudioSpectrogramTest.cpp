#include "audio/engine/dsp/AudioSpectrogram.h"
#include "base/Cancelled.h"
#include "base/ParallelRows.h"
#include "Signals.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

using namespace vido;
using namespace vido::test;

TEST(AudioSpectrogram, HopAndFrames)
{
    EXPECT_EQ(AudioSpectrogram::hop(48000, 48000 * 60), 2400);
    EXPECT_EQ(AudioSpectrogram::hop(48000, 48000 * 3600), 7200);
    EXPECT_EQ(AudioSpectrogram::hop(44100, 44100 * 7200), 13230);
}

TEST(AudioSpectrogram, LevelsSidecarAndProbe)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("render.caf"));
    // Full scale on the FFT bin that row 60 reads, then silence.
    AudioSpectrogram axis;
    axis.maximumFrequency = 20000;
    const int row = 60;
    const long bin = std::lround(axis.rowFrequency(row) * 2048 / 48000);
    auto signal = sine({0, 0}, 1, double(bin) * 48000 / 2048, 48000);
    signal.append(Planar(2, 48000));
    writeCaf(path, signal, 48000);

    const auto spectrogram = AudioSpectrogram::load(path);
    ASSERT_EQ(spectrogram.bytes.size(), 40 * 96);
    EXPECT_EQ(spectrogram.duration, 2);
    EXPECT_EQ(spectrogram.maximumFrequency, 20000);
    const auto* bytes = reinterpret_cast<const uint8_t*>(spectrogram.bytes.constData());
    EXPECT_EQ(bytes[10 * 96 + row], 255);
    EXPECT_EQ(bytes[30 * 96 + row], 0);

    // The sidecar is read back as it is; one byte short and it is rewritten.
    const QString sidecar = AudioSpectrogram::sidecarPath(path);
    QFile file(sidecar);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray marked(40 * 96, '\x07');
    file.write(marked);
    file.close();
    EXPECT_EQ(AudioSpectrogram::load(path).bytes, marked);
    ASSERT_TRUE(file.resize(40 * 96 - 1));
    EXPECT_EQ(AudioSpectrogram::load(path).bytes, spectrogram.bytes);
    EXPECT_EQ(QFile(sidecar).size(), 40 * 96);

    std::stop_source stop;
    stop.request_stop();
    QFile::remove(sidecar);
    EXPECT_THROW(AudioSpectrogram::load(path, stop.get_token()), Cancelled);
    EXPECT_FALSE(QFile::exists(sidecar));

    EXPECT_EQ(spectrogram.frame(2), std::nullopt);
    EXPECT_EQ(spectrogram.frame(1.9999), 39);
    EXPECT_EQ(spectrogram.frame(-0.0), 0);
    EXPECT_EQ(spectrogram.frame(NAN), std::nullopt);
    EXPECT_EQ(spectrogram.probe(0.5, 0)->frequency, 20000);
    EXPECT_NEAR(spectrogram.probe(0.5, 1)->frequency, 20, 1e-9);
    // The bin of the pixel row painted there: row 48 of 96 shows bin 47,
    // and the whole top row shows the top bin.
    EXPECT_NEAR(spectrogram.probe(0.5, 0.5)->frequency, spectrogram.rowFrequency(47), 1e-9);
    EXPECT_EQ(spectrogram.probe(0.5, 0.005)->frequency, 20000);
    EXPECT_NEAR(spectrogram.probe(0.5, 1.0 / 96)->frequency, spectrogram.rowFrequency(94), 1e-9);
    EXPECT_EQ(spectrogram.probe(1.5, -3)->level, -90);
}

TEST(AudioSpectrogram, BandsOnAllCoresGiveTheSingleThreadPicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.caf"));
    // 90 s of a sweep: 1800 frames, several bands, each frame different.
    Planar signal(2, 0);
    for (int second = 0; second < 90; ++second)
        signal.append(sine({0.5, 0.2}, 1, 100 + 150.0 * second, 48000));
    writeCaf(path, signal, 48000);
    const QByteArray all = AudioSpectrogram::load(path).bytes;
    QFile::remove(AudioSpectrogram::sidecarPath(path));
    const int threads = parallelThreadCount();
    setParallelThreadCount(1);
    const QByteArray one = AudioSpectrogram::load(path).bytes;
    setParallelThreadCount(threads);
    ASSERT_EQ(all.size(), 1800 * 96);
    EXPECT_EQ(all, one);
}

TEST(AudioSpectrogram, LowRatesReadTheLastBin)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("low.caf"));
    writeCaf(path, Planar(1, 16000), 16000);
    const auto spectrogram = AudioSpectrogram::load(path);
    EXPECT_EQ(spectrogram.maximumFrequency, 8000);
    EXPECT_EQ(spectrogram.bytes, QByteArray(20 * 96, '\0'));
}

TEST(AudioSpectrogram, RasterThroughThePalette)
{
    AudioSpectrogram s;
    s.duration = 2;
    s.maximumFrequency = 20000;
    s.bytes = QByteArray(2 * 96, '\0');
    s.bytes[95] = char(200); // frame 0, top row
    std::vector<uint32_t> palette(256);
    for (uint32_t v = 0; v < 256; ++v)
        palette[v] = v | (255 - v) << 8 | 7u << 16;
    // The timeline shows the file from 1 s on: the first column maps to frame 0.
    auto timing = [](double t) -> std::optional<double> { return t >= 1 && t < 3 ? std::optional(t - 1) : std::nullopt; };
    const auto image = QCoro::waitFor(AudioSpectrogram::raster(timing, 4, palette, s, 0, 4));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height(), 96);
    EXPECT_EQ(image->pixel(0, 0), Rgba8{});
    EXPECT_EQ(image->pixel(1, 0), (Rgba8{200, 55, 7, 255}));
    EXPECT_EQ(image->pixel(1, 95), (Rgba8{0, 255, 7, 255}));
    EXPECT_EQ(image->pixel(3, 0), Rgba8{});
    EXPECT_FALSE(QCoro::waitFor(AudioSpectrogram::raster(timing, 0, palette, s, 0, 4)));
    palette.pop_back();
    EXPECT_FALSE(QCoro::waitFor(AudioSpectrogram::raster(timing, 4, palette, s, 0, 4)));
}
