#include "editor/inspectors/core/ClickAudition.h"
#include "support/media/MediaFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// A null sink of the test's own, made the preview's output through
// PULSE_SINK, and its monitor recorded as 48 kHz float stereo.
struct AuditionSink : ::testing::Test {
    QString sink = QStringLiteral("vido_audition_%1").arg(QCoreApplication::applicationPid());
    QString module;
    QProcess recorder;
    QProcess silence;

    void SetUp() override
    {
        QProcess pactl;
        pactl.start("pactl", {"load-module", "module-null-sink", "sink_name=" + sink, "rate=48000"});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
            GTEST_SKIP() << "no sound server";
        module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        qputenv("PULSE_SINK", sink.toUtf8());
        recorder.start("parec", {"-d", sink + ".monitor", "--raw", "--format=float32le", "--rate=48000",
                                 "--channels=2", "--latency-msec=10"});
        ASSERT_TRUE(recorder.waitForStarted(5000));
        // A null sink renders in long blocks until a player asks for short
        // ones, and a stream joining meanwhile is heard late: silence played
        // all along keeps it in short blocks, as a sound card is.
        silence.start("pacat", {"-d", sink, "--raw", "--format=float32le", "--rate=48000", "--channels=2",
                                "--latency-msec=10", "/dev/zero"});
        ASSERT_TRUE(silence.waitForStarted(5000));
        QThread::msleep(1000);
    }

    void TearDown() override
    {
        for (QProcess* process : {&recorder, &silence}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
        qunsetenv("PULSE_SINK");
        if (!module.isEmpty())
            QProcess::execute("pactl", {"unload-module", module});
    }

    // What the sink played during the next `milliseconds`, left channel.
    std::vector<float> recorded(int milliseconds)
    {
        QByteArray bytes;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            recorder.waitForReadyRead(20);
            bytes += recorder.readAllStandardOutput();
        }
        std::vector<float> left(size_t(bytes.size()) / 8);
        for (size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], bytes.constData() + i * 8, sizeof(float));
        return left;
    }

    static QString tone(double amplitude, double seconds)
    {
        const QString path = scratchFolder() + QStringLiteral("/tone-%1-%2.wav").arg(amplitude).arg(seconds);
        runFfmpeg({"-y", "-f", "lavfi", "-i",
                   QStringLiteral("aevalsrc=%1*sin(2*PI*1000*t):s=48000:d=%2").arg(amplitude).arg(seconds), "-c:a",
                   "pcm_f32le", path});
        return path;
    }

    static PointerStyle styleAt(double decibels)
    {
        PointerStyle style;
        style.clickSound = PointerStyle::ClickSound::soft;
        style.clickVolume = decibels;
        return style;
    }
};

float peak(const std::vector<float>& samples)
{
    float largest = 0;
    for (const float s : samples)
        largest = std::max(largest, std::abs(s));
    return largest;
}

TEST(ClickAuditionSamples, GainGoesIntoTheSamplesLimitedToOneOnBothChannels)
{
    const std::vector<float> stereo = ClickAudition::stereoSamples({0.5f, -0.6f, 0.1f}, 2.0f);
    EXPECT_EQ(stereo, (std::vector<float>{1.0f, 1.0f, -1.0f, -1.0f, 0.2f, 0.2f}));
}

TEST_F(AuditionSink, ThePreviewSoundsOnceAtTheClickTracksGain)
{
    const QString sound = tone(0.6, 0.3);
    ClickAudition audition([&](PointerStyle::ClickSound) { return std::optional<QString>(sound); });
    for (const double decibels : {-12.0, 0.0, 6.0}) {
        SCOPED_TRACE(decibels);
        recorded(500); // what is still on its way from the last one
        audition.play(styleAt(decibels));
        const float expected = std::min(1.0, 0.6 * std::pow(10.0, decibels / 20));
        EXPECT_NEAR(peak(recorded(1200)), expected, 0.02);
    }
}

TEST_F(AuditionSink, ASecondPressRestartsTheSound)
{
    const QString sound = tone(0.3, 1.0);
    ClickAudition audition([&](PointerStyle::ClickSound) { return std::optional<QString>(sound); });
    recorded(500);
    audition.play(styleAt(0));
    QThread::msleep(500);
    audition.play(styleAt(0));
    const std::vector<float> heard = recorded(2500);
    // Never two at once; the second played whole and the first was cut short
    // (how much of it the null sink lets through before varies).
    EXPECT_LT(peak(heard), 0.33f);
    // Sounding time in 10 ms windows, so a sine's quiet crossings count too.
    int windows = 0;
    for (size_t i = 0; i + 480 <= heard.size(); i += 480)
        windows += peak(std::vector<float>(heard.begin() + long(i), heard.begin() + long(i + 480))) > 0.05f ? 1 : 0;
    const double seconds = windows * 0.01;
    EXPECT_GT(seconds, 0.97);
    EXPECT_LT(seconds, 1.9);
}

TEST(ClickAuditionNothing, WithoutASoundOrFileNothingPlays)
{
    ClickAudition missing([](PointerStyle::ClickSound) { return std::optional<QString>(); });
    PointerStyle style;
    missing.play(style);
    style.clickSound = PointerStyle::ClickSound::tap;
    missing.play(style);
    ClickAudition unreadable([](PointerStyle::ClickSound) { return std::optional<QString>("/nonexistent.caf"); });
    unreadable.play(style);
    SUCCEED();
}

} // namespace
} // namespace vido::test
