#include "PlaybackFakes.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include "composition/EditorVideo.h"
#include "composition/VideoReader.h"
#include "composition/playback/MediaPlayer.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "render/raster/QImageConversion.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QDeadlineTimer>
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

// The median level of the 1.5 kHz tone in 50 ms windows (whole periods of
// the tone and of the server's own 440 Hz tone) of [from, to) s of stereo
// 48 kHz sound: a scheduling hiccup of the loaded test machine does not count.
double toneLevel(const std::vector<float>& heard, double from, double to)
{
    constexpr size_t window = 2400;
    std::vector<double> levels;
    for (auto at = size_t(from * 48000); at + window <= size_t(to * 48000); at += window)
        levels.push_back(2 * std::sqrt(test::tonePower(heard.data() + at * 2, window, 2, 1500, 48000)) / window);
    if (levels.empty())
        return 0;
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    return levels[levels.size() / 2];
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

// Whoever hears of a shown frame may seek again at once: that seek still
// shows its own frame and finishes, not with the frame before it.
TEST(MediaPlayer, ASeekStartedWhenAFrameShowsIsNotFinishedByThatFrame)
{
    MediaPlayer player(false);
    player.replaceCurrentItem(itemOf(fixturePath(Fixture::barcode60)));
    ASSERT_TRUE(seekAndWait(player, 0));
    std::optional<bool> second;
    QObject::connect(&player, &PreviewPlayer::imageChanged, &player,
                     [&] { player.seek(40 * frame, [&](bool finished) { second = finished; }); },
                     Qt::SingleShotConnection);
    player.seek(20 * frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 10000));
    EXPECT_TRUE(*second);
    EXPECT_EQ(shownFrame(player), 40);
}

// A refresh's new item reads on with the pictures the last one decoded only
// when it shows the same ones: the take again, a composition shifting it by
// a second and the plain take after it each show what a fresh player shows.
TEST(MediaPlayer, ANewItemShowsItsOwnPicturesWhereverTheLastOneRead)
{
    const QString movie = fixturePath(Fixture::barcode60);
    const MediaAsset plain{media::FFmpegProber().probe(movie), nullptr};
    Composition shifted;
    const int video = shifted.addTrack(media::TrackKind::video);
    shifted.insert(video, {movie, 0, MediaTimeRange::fromSeconds(1, 3), MediaTime::zero(), MediaTime::fromSeconds(3)});
    const MediaAsset later{plain.movie, std::make_shared<const Composition>(shifted)};
    const auto freshFrame = [](const MediaAsset& asset) {
        MediaPlayer fresh(false);
        fresh.replaceCurrentItem(std::make_shared<PlayerItem>(asset));
        return seekAndWait(fresh, 20 * frame) ? shownFrame(fresh) : -1;
    };
    const int laterFrame = freshFrame(later);
    ASSERT_GT(laterFrame, 20 + 50) << "a second on";

    MediaPlayer player(false);
    for (const auto& [name, asset, expected] : {std::tuple{"plain", plain, 20}, std::tuple{"again", plain, 20},
                                                std::tuple{"shifted", later, laterFrame},
                                                std::tuple{"plain after it", plain, 20}}) {
        SCOPED_TRACE(name);
        player.replaceCurrentItem(std::make_shared<PlayerItem>(asset));
        ASSERT_TRUE(seekAndWait(player, 20 * frame));
        EXPECT_EQ(shownFrame(player), expected);
    }
}

TEST(MediaPlayer, TheEndShowsTheLastFrame)
{
    const MediaAsset movie{media::FFmpegProber().probe(fixturePath(Fixture::barcode60)), nullptr};
    // Frames 60 … 119 of the movie, composed as the preview composes a rendered item.
    const EditorVideo::RenderPlan plan =
        EditorVideo::makeRenderPlan(movie, EditingProject(), MediaTimeRange::fromSeconds(1, 2), {},
                                    {.alwaysCompose = true});
    struct Case {
        const char* name;
        bool rendered;
        std::function<void(MediaPlayer&)> act;
        int expected;
    };
    const auto playToEnd = [](MediaPlayer& player) {
        ASSERT_TRUE(seekAndWait(player, 4.9));
        player.setRate(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.rate() == 0; }, 10000));
    };
    const Case cases[] = {
        {"seek to the end", false, [](MediaPlayer& p) { p.seek(5); }, 299},
        {"seek past the end", false, [](MediaPlayer& p) { p.seek(7); }, 299},
        {"step past the last frame", false,
         [](MediaPlayer& p) {
             ASSERT_TRUE(seekAndWait(p, 298 * frame));
             p.step(5);
         },
         299},
        {"step back from the end", false,
         [](MediaPlayer& p) {
             ASSERT_TRUE(seekAndWait(p, 5));
             p.step(-1);
         },
         298},
        {"an edit's refresh after playing to the end", false,
         [&](MediaPlayer& p) {
             playToEnd(p);
             p.currentItem()->setVideoComposition(p.currentItem()->videoComposition());
         },
         299},
        {"a rendered item at its out point", true, [](MediaPlayer& p) { p.seek(1); }, 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaPlayer player(false);
        auto item = std::make_shared<PlayerItem>(c.rendered ? plan.asset : movie);
        if (c.rendered)
            item->setVideoComposition(plan.composition);
        player.replaceCurrentItem(item);
        ASSERT_TRUE(seekAndWait(player, 0.5));
        c.act(player);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownFrame(player) == c.expected; }, 5000));
        QTest::qWait(300); // and no black picture after it
        EXPECT_EQ(shownFrame(player), c.expected);
    }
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
        playback->apply(QCoro::waitFor(playback->prepare(movie, host.document, std::nullopt)), std::nullopt);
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

// What the test sound server's sink plays, heard on its monitor while the
// event loop runs on.
class SinkRecording {
public:
    SinkRecording() { monitor_ = connect(); }
    ~SinkRecording()
    {
        if (listening_.valid())
            listening_.wait();
        if (monitor_)
            pa_simple_free(monitor_);
    }
    bool opened() const { return monitor_ != nullptr; }
    // Records the next `seconds` from now on.
    void start(double seconds)
    {
        // A record stream keeps what it heard since it opened, and cannot be
        // flushed: each recording opens its own.
        if (listening_.valid())
            listening_.wait();
        if (monitor_)
            pa_simple_free(monitor_);
        monitor_ = connect();
        heard_.assign(size_t(seconds * 48000) * 2, 0.0f);
        listening_ = std::async(std::launch::async, [this] {
            return monitor_ && pa_simple_read(monitor_, heard_.data(), heard_.size() * sizeof(float), &error_) >= 0;
        });
    }
    bool finished() const { return listening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Interleaved stereo; empty when the recording failed.
    std::vector<float> heard()
    {
        return listening_.get() ? heard_ : std::vector<float>();
    }

private:
    pa_simple* connect()
    {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
        return pa_simple_new(nullptr, "vido-test", PA_STREAM_RECORD, "vido_null.monitor", "monitor", &spec, nullptr,
                             nullptr, &error_);
    }

    pa_simple* monitor_ = nullptr;
    int error_ = 0;
    std::vector<float> heard_;
    std::future<bool> listening_;
};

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
    SinkRecording sink;
    ASSERT_TRUE(sink.opened());

    // How the playhead follows the sound made at each rate is SoundFeed's.
    playFrom(0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.playhead >= 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->rate() == 2; }, 10000));
    QTest::qWait(100);
    sink.start(0.5);
    const std::vector<float> heard = sink.heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_GT(power(heard, 1500), 10 * power(heard, 3000)); // the pitch is kept, not doubled
    EXPECT_GT(power(heard, 1500), 10 * power(heard, 750));
}

// The rate steps up to 2 and back as the playhead crosses the ramps; that
// the sound goes on through the steps is SoundFeed's.
TEST_F(RealPlaybackTest, ASmoothSpeedRampStepsTheRateUpAndDown)
{
    host.document.speed = QList<SpeedSection>{{1, 3, 2, std::nullopt}};
    host.document.smoothSpeed = true;
    open(toneTake(), 4);
    playback->setTransitions(host.document.tempoTransitions());
    ASSERT_TRUE(player->hasSound());

    playFrom(0.2);
    QList<float> rates;
    QDeadlineTimer deadline(20000);
    while (host.playhead <= 3.3 && !deadline.hasExpired()) {
        QTest::qWait(5);
        if (rates.isEmpty() || rates.last() != player->rate())
            rates.append(player->rate());
    }
    ASSERT_GT(host.playhead, 3.3);
    EXPECT_GT(rates.size(), 5);
    EXPECT_EQ(*std::max_element(rates.begin(), rates.end()), 2);
}

TEST(MediaPlayer, TheItemsAudioMixIsHeardAndAChangedOneWhilePlaying)
{
    struct Gain : AudioMixProcessor {
        float gain = 1;
        void process(int, int64_t, float* samples, int64_t frames) const override
        {
            std::transform(samples, samples + frames * 2, samples, [this](float x) { return x * gain; });
        }
    };
    const auto mix = [](float gain) {
        auto made = std::make_shared<Gain>();
        made->gain = gain;
        return made;
    };
    MediaPlayer player;
    ASSERT_TRUE(player.hasSound());
    auto item = itemOf(toneTake());
    item->setAudioMix(mix(0.5f));
    player.replaceCurrentItem(item);
    ASSERT_TRUE(seekAndWait(player, 0.2));
    SinkRecording sink;
    ASSERT_TRUE(sink.opened());
    player.setRate(1);
    QTest::qWait(300);
    sink.start(2);
    QTest::qWait(700);
    item->setAudioMix(mix(0.0f));
    QTest::qWait(1400);
    const std::vector<float> heard = sink.heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(toneLevel(heard, 0.1, 0.5), 0.125 * 0.5, 0.01); // the tone (0.125) through the mix
    EXPECT_LT(toneLevel(heard, 1.3, 1.9), 0.005);              // and soon through the new one
    EXPECT_NE(player.rate(), 0); // still playing
}

// A sound file has no picture: it opens, plays its tone and ends at its end.
TEST(MediaPlayer, PlaysASoundFileWithoutAPicture)
{
    SinkRecording sink;
    ASSERT_TRUE(sink.opened());
    for (const QString& extension : {QStringLiteral("wav"), QStringLiteral("m4a")}) {
        SCOPED_TRACE(extension.toStdString());
        const QString path = scratchFolder() + QStringLiteral("/tone.") + extension;
        QFile::remove(path);
        ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=1500:sample_rate=48000:duration=2,pan=stereo|c0=c0|c1=c0",
                               path}));
        MediaPlayer player;
        ASSERT_TRUE(player.hasSound());
        const auto item = itemOf(path);
        player.replaceCurrentItem(item);
        ASSERT_TRUE(seekAndWait(player, 0));
        EXPECT_EQ(item->status(), PlayerItem::Status::readyToPlay);
        player.setRate(1);
        // The sound is the player's clock: once it has moved, the tone sounds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentTime() >= 0.2; }, 10000));
        sink.start(0.8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sink.finished(); }, 10000));
        const std::vector<float> heard = sink.heard();
        EXPECT_NEAR(toneLevel(heard, 0, 0.8), 0.125, 0.02);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.currentTime() >= 1.99; }, 5000));
        EXPECT_TRUE(player.currentImage().isNull());
    }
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
    QStringList last; // the playhead's last moves, for a failure's message
    for (const double p : host.positions.mid(std::max<qsizetype>(host.positions.size() - 6, 0)))
        last.append(QString::number(p, 'f', 4));
    EXPECT_GE(host.playhead, 3) << last.join(u' ').toStdString();
    EXPECT_LE(host.playhead, 3 + frame + 0.01) << last.join(u' ').toStdString();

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
    const QImage expected = intoNativeQImage(reader.frameAt(MediaTime::fromSeconds(2)).rgba);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->currentImage() == expected; }, 10000));
    EXPECT_EQ(player->currentItem(), item); // updated in place

    playFrom(host.playhead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.playhead > 2.3; }, 10000));
}

} // namespace
} // namespace vido::test
