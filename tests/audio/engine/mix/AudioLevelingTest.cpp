#include "audio/engine/mix/AudioLeveling.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

QByteArray run(const QStringList& arguments, const QString& program = "ffmpeg")
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

std::vector<float> track(const QString& movie, int index)
{
    const QByteArray raw = run({"-v", "error", "-i", movie, "-map", QString("0:a:%1").arg(index), "-ac", "1", "-f", "f32le", "-"});
    std::vector<float> samples(size_t(raw.size()) / 4);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
    return samples;
}

double peak(const std::vector<float>& samples)
{
    double p = 0;
    for (float x : samples)
        p = std::max(p, double(std::abs(x)));
    return p;
}

double power(const std::vector<float>& samples, double frequency, double rate)
{
    return tonePower(samples.data(), samples.size(), 1, frequency, rate);
}

QStringList video(double seconds)
{
    return {"-f", "lavfi", "-i", QString("testsrc=s=64x36:r=10:d=%1").arg(seconds)};
}

} // namespace

TEST(AudioLeveling, GainRule)
{
    EXPECT_NEAR(*AudioLeveling::gain(0.5f), 0.708 / 0.5, 1e-6);
    EXPECT_EQ(*AudioLeveling::gain(0.1f), 3.98f);
    EXPECT_FALSE(AudioLeveling::gain(0.702f));
    EXPECT_FALSE(AudioLeveling::gain(0.002f));
    EXPECT_FALSE(AudioLeveling::gain(std::nanf("")));
}

TEST(AudioLeveling, AQuietTakeKeepsItsTracksAndItsPicture)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    runFfmpeg(video(2) + QStringList{"-f", "lavfi", "-i", "aevalsrc=0.3*sin(2*PI*440*t):s=44100:d=2",
                                     "-f", "lavfi", "-i", "aevalsrc=0.1*sin(2*PI*1000*t):s=48000:d=2",
                                     "-map", "0", "-map", "1", "-map", "2", "-ac:a:1", "2", "-c:v", "libx264", "-c:a", "aac",
                                     movie});
    const QByteArray frames = run({"-v", "error", "-i", movie, "-map", "0:v", "-f", "framemd5", "-"});
    const double before = peak(track(movie, 0));

    ASSERT_TRUE(AudioLeveling::level(movie));
    EXPECT_EQ(run({"-v", "error", "-i", movie, "-map", "0:v", "-f", "framemd5", "-"}), frames);
    const QString streams = QString::fromUtf8(run({"-v", "error", "-show_entries", "stream=codec_type,codec_name,sample_rate,channels",
                                                   "-of", "csv=p=0", movie},
                                                  "ffprobe"));
    EXPECT_EQ(streams.trimmed().split('\n'),
              (QStringList{"h264,video", "aac,audio,44100,1", "aac,audio,48000,2"}))
        << streams.toStdString();
    const auto first = track(movie, 0);
    const auto second = track(movie, 1);
    EXPECT_NEAR(20 * std::log10(peak(first) / 0.708), 0, 0.5) << before;
    EXPECT_GT(power(first, 440, 44100), 100 * power(first, 1000, 44100));
    EXPECT_GT(power(second, 1000, 48000), 100 * power(second, 440, 48000));
    EXPECT_TRUE(QDir(dir.path()).entryList({".BRISKTALLOW-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

TEST(AudioLeveling, MoviesThatNeedNothingStayByteForByte)
{
    QTemporaryDir dir;
    const QString none = dir.filePath("none.mp4");
    const QString silent = dir.filePath("silent.mp4");
    const QString loud = dir.filePath("loud.mp4");
    runFfmpeg(video(1) + QStringList{"-c:v", "libx264", none});
    runFfmpeg(video(1) + QStringList{"-f", "lavfi", "-i", "anullsrc=r=48000:cl=stereo", "-t", "1", "-c:v", "libx264", "-c:a",
                                     "aac", silent});
    runFfmpeg(video(1) + QStringList{"-f", "lavfi", "-i", "aevalsrc=0.9*sin(2*PI*440*t):s=48000:d=1",
                                     "-c:v", "libx264", "-c:a", "aac", loud});
    for (const QString& movie : {none, silent, loud}) {
        SCOPED_TRACE(movie.toStdString());
        const QByteArray before = fileDigest(movie);
        EXPECT_FALSE(AudioLeveling::level(movie));
        EXPECT_EQ(fileDigest(movie), before);
    }
    EXPECT_THROW(AudioLeveling::level(dir.filePath("missing.mp4")), Error);
}
