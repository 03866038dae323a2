#include "PlaybackFakes.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include "composition/VideoReader.h"
#include "composition/playback/MediaPlayer.h"
#include "platform/media/MediaProber.h"
#include "render/raster/QImageConversion.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <pulse/simple.h>

#include <cmath>
#include <future>

namespace vido::test {
namespace {

constexpr double frame = 1.0 / 60;

int shownFrame(const PreviewPlayer& player)
{
    const QImage image = player.currentImage();
    return image.isNull() ? -1 : barcodeOf(imageFromQImage(image).view());
}

std::shared_ptr<PlayerItem> itemOf(const QString& movie)
{
    return std::make_shared<PlayerItem>(MediaAsset{media::FFmpegProber().probe(movie), nullptr});
}

bool seekAndWait(MediaPlayer& player, double t)
{
    std::optional<bool> result;
    player.seek(t, [&](bool finished) { result = finished; });
    return QTest::qWaitFor([&] { return result.has_value(); }, 10000) && *result;
}

// The bar-code take with a 1.5 kHz tone, 4 s.
QString toneTake()
{
    const QString path = scratchFolder() + QStringLiteral("/tone.mp4");
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i", "color=black:s=320x180:r=60:d=4,format=yuv420p," + barcodeFilter(), "-f",
                   "lavfi", "-i", "sine=frequency=1500:sample_rate=48000:duration=4,pan=stereo|c0=c0|c1=c0",
                   "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest",
                   path});
    return path;
}

TEST(MediaPlayer, ExactSeeksShowTheFrameAtOrBeforeTheTime)
{
    MediaPlayer player(false);
    player.replaceCurrentItem(itemOf(fixturePath(Fixture::barcode60)));
    for (const double t : {0.0, 7 * frame + 0.001, 2.51, 1.0, 4.99, 31 * frame}) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(seekAndWait(player, t));
        EXPECT_EQ(shownFrame(player), int(std::floor(t * 60 + 1e-9)));
    }
    EXPECT_EQ(player.currentItem()->status(), PlayerItem::Status::readyToPlay);

    player.step(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownFrame(player) == 32; }, 10000));
    player.step(-2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownFrame(player) == 30; }, 10000));
    player.step(-100); // not before the first frame
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownFrame(player) == 0; }, 10000));
}

TEST(MediaPlayer, WithoutASoundServerPlaybackStillAdvances)
{
    MediaPlayer player(false);
    player.replaceCurrentItem(itemOf(fixturePath(Fixture::barcode60)));
    ASSERT_TRUE(seekAndWait(player, 1));
    player.setRate(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentTime() > 1.2 && shownFrame(player) > 60; }, 10000));
}

TEST(MediaPlayer, AMovieCutOffUnderTheItemFailsWithItsReason)
{
    const QString path = scratchFolder() + QStringLiteral("/truncated.mp4");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::barcode60), path));
    MediaPlayer player(false);
    player.replaceCurrentItem(itemOf(path));
    ASSERT_TRUE(seekAndWait(player, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 5));
    file.close();
    player.seek(4.5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player.currentItem()->status() == PlayerItem::Status::failed; }, 10000));
    EXPECT_FALSE(player.currentItem()->error().value_or(QString()).isEmpty());
}

// The editor's preview on the real player and the test's sound server.
class RealPlaybackTest : public ::testing::Test {
protected:
    void open(const QString& movie, double length)
    {
        host.movie = movie;
        host.length = length;
        auto real = std::make_unique<MediaPlayer>();
        player = real.get();
        playback = std::make_unique<EditorPlayback>(host, std::move(real), [](std::chrono::milliseconds delay) {
            return QCoro::sleepFor(delay);
        });
        playback->apply(QCoro::waitFor(playback->prepare(movie, host.document)), std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return player->currentItem()->status() == PlayerItem::Status::readyToPlay; }, 10000));
    }

    void playFrom(double seconds)
    {
        playback->seek(seconds);
        playback->togglePlayback(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->rate() != 0; }, 10000));
    }

    FakeHost host;
    MediaPlayer* player = nullptr;
    std::unique_ptr<EditorPlayback> playback;
};

TEST_F(RealPlaybackTest, PlayingIntoACutJumpsToItsEnd)
{
    host.document.cuts = QList<CutRange>{CutRange{Uuid::create(), 1, 3}};
    open(fixturePath(Fixture::barcode60), 5);
    playFrom(0.6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.playhead > 3.3; }, 10000));
    for (const double p : host.positions)
        EXPECT_FALSE(p > 1 + 2 * frame && p < 3) << p;
    EXPECT_GE(shownFrame(*player), 3 * 60);
}

// Power of `frequency` in interleaved stereo samples (left channel).
double power(const std::vector<float>& samples, double frequency)
{
    return test::tonePower(samples.data(), samples.size() / 2, 2, frequency, 48000);
}

TEST_F(RealPlaybackTest, ADoubleSpeedSectionDoublesThePlayheadAndKeepsThePitch)
{
    host.document.speed = QList<SpeedSection>{{1, 4, 2, std::nullopt}};
    open(toneTake(), 4);
    ASSERT_TRUE(player->hasSound());
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
    int error = 0;
    pa_simple* monitor = pa_simple_new(nullptr, "vido-test", PA_STREAM_RECORD, "vido_null.monitor", "monitor", &spec,
                                       nullptr, nullptr, &error);
    ASSERT_NE(monitor, nullptr);

    playFrom(0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.playhead >= 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->rate() == 2; }, 100)); // within a tick
    QTest::qWait(100);
    // Listen on the sink's monitor while the event loop runs on.
    pa_simple_flush(monitor, &error);
    std::vector<float> heard(48000 / 2 * 2); // 0.5 s
    auto listening = std::async(std::launch::async, [&] {
        return pa_simple_read(monitor, heard.data(), heard.size() * sizeof(float), &error);
    });
    const double from = host.playhead;
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(800);
    const double speed = (host.playhead - from) / (wall.nsecsElapsed() / 1e9);
    ASSERT_GE(listening.get(), 0);
    pa_simple_free(monitor);
    EXPECT_NEAR(speed, 2, 0.4);
    EXPECT_GT(power(heard, 1500), 10 * power(heard, 3000)); // the pitch is kept, not doubled
    EXPECT_GT(power(heard, 1500), 10 * power(heard, 750));
}

TEST_F(RealPlaybackTest, ShuttleRunsUpToFourAndBackStepsAFrame)
{
    open(fixturePath(Fixture::barcode60), 5);
    playback->seek(0.5);
    QList<float> rates;
    for (int i = 0; i < 4; ++i) {
        playback->shuttle(1);
        rates.append(player->rate());
    }
    EXPECT_EQ(rates, (QList<float>{1, 2, 4, 4}));
    QTest::qWait(100);
    const double running = player->currentTime();
    playback->shuttle(-1);
    EXPECT_EQ(player->rate(), 0);
    const int target = int(std::lround(player->currentTime() * 60));
    EXPECT_LT(target, running * 60);
    EXPECT_GE(target, running * 60 - 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownFrame(*player) == target; }, 10000));
}

TEST_F(RealPlaybackTest, ARangePreviewStopsWithinAFrameOfItsEndAndTheItemEndParksThePlayhead)
{
    open(fixturePath(Fixture::barcode60), 5);
    playback->previewRange(1.5, 2); // plays 0.5 … 3
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.isPlaying && host.playhead > 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.isPlaying; }, 10000));
    EXPECT_GE(host.playhead, 3);
    EXPECT_LE(host.playhead, 3 + frame + 0.01);

    playFrom(4.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.isPlaying; }, 10000));
    EXPECT_EQ(host.playhead, 5);
}

TEST_F(RealPlaybackTest, AfterAddingAZoomTheComposedFrameShowsAndPlaybackGoesOn)
{
    host.document.zoomEnabled = true;
    open(fixturePath(Fixture::barcode60), 5);
    playback->seek(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownFrame(*player) == 120; }, 10000));
    ZoomSegment zoom;
    zoom.duration = 5;
    zoom.x = 0.25;
    zoom.y = 0.25;
    zoom.magnification = 2;
    zoom.enabled = true;
    host.document.zooms.append(zoom);
    const auto item = player->currentItem();
    playback->scheduleRefresh(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->videoComposition() != nullptr; }, 10000));

    // The frame the media engine composes for the playhead, bit for bit.
    const VideoReader reader(EditorVideo::RenderPlan{item->asset(), {MediaTime::zero(), item->asset().duration()}, {},
                                                     item->videoComposition()});
    const QImage expected = toQImage(reader.frameAt(MediaTime::fromSeconds(2)).rgba.view());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->currentImage() == expected; }, 10000));
    EXPECT_EQ(player->currentItem(), item); // updated in place

    playFrom(host.playhead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.playhead > 2.3; }, 10000));
}

} // namespace
} // namespace vido::test
