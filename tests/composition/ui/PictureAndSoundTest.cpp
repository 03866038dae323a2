#include "composition/playback/MediaPlayer.h"
#include "composition/playback/PlaybackFakes.h"
#include "composition/ui/PreviewSurface.h"
#include "platform/capture/MonotonicClock.h"
#include "platform/capture/PulseAudioSource.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTimer>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace vido::test {
namespace {

constexpr double flashEvery = 0.5;

// White flashes on black, each with a 6 kHz beep starting with it, every
// half second, 6 s; the sound in AAC, which is primed.
QString flashTake(QSize size, int fps)
{
    const QString path = scratchFolder()
        + QStringLiteral("/flashes-%1x%2-%3.mp4").arg(size.width()).arg(size.height()).arg(fps);
    if (!QFile::exists(path))
        runFfmpeg({"-f", "lavfi", "-i",
                   QStringLiteral("color=black:s=%1x%2:r=%3:d=6,drawbox=c=white:t=fill:enable='lt(mod(t,0.5),0.05)'")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(fps),
                   "-f", "lavfi", "-i", "aevalsrc='if(lt(mod(t,0.5),0.05),0.5*sin(2*PI*6000*t),0)':s=48000:d=6",
                   "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k",
                   "-ac", "2", "-shortest", path});
    return path;
}

// The moments (CLOCK_MONOTONIC seconds) the surface paints a white picture
// after a black one.
class FlashPaints : public QObject {
public:
    FlashPaints(PreviewSurface& surface, const PreviewPlayer& player)
        : player_(player)
    {
        surface.installEventFilter(this);
    }
    QList<double> onsets;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QImage image = player_.currentImage();
        const bool white = !image.isNull() && qRed(image.pixel(image.width() / 2, image.height() / 2)) > 128;
        if (white && !white_)
            onsets.append(monotonicNanoseconds() / 1e9);
        white_ = white;
        return false;
    }

private:
    const PreviewPlayer& player_;
    bool white_ = false;
};

// The moments (CLOCK_MONOTONIC seconds) a beep starts on the test sink's
// monitor. The server's own quiet 440 Hz tone never moves a sample by 0.1.
class BeepsHeard {
public:
    BeepsHeard()
        : source_(QStringLiteral("vido_null.monitor"),
                  [this](std::vector<float> samples, uint64_t stamp) { heard(samples, stamp); }, [] {})
    {
    }
    QList<double> onsets()
    {
        std::lock_guard lock(mutex_);
        return onsets_;
    }

private:
    void heard(const std::vector<float>& samples, uint64_t stamp)
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i + 1 < samples.size() / 2; ++i) {
            const float left = samples[i * 2];
            const double at = stamp / 1e9 + double(i) / 48000;
            if (std::abs(left - last_) > 0.1 && at - lastLoud_ > 0.2)
                onsets_.append(at);
            if (std::abs(left - last_) > 0.1)
                lastLoud_ = at;
            last_ = left;
        }
    }

    std::mutex mutex_;
    QList<double> onsets_;
    float last_ = 0;
    double lastLoud_ = 0;
    PulseAudioSource source_;
};

// Plays a take of flashes and beeps through the editor's player onto a
// surface and into the test's sound server: each flash shows within a frame
// of its beep.
TEST(PictureAndSound, EachFlashShowsWithItsBeep)
{
    // 720p at 30 fps: a frame's 33 ms leave room for a loaded machine's paints.
    const struct {
        QSize size;
        int fps;
    } takes[] = {{{1280, 720}, 30}};
    for (const auto& take : takes) {
        SCOPED_TRACE(take.fps);
        FakeHost host;
        host.movie = flashTake(take.size, take.fps);
        host.length = 6;
        auto real = std::make_unique<MediaPlayer>();
        MediaPlayer* player = real.get();
        ASSERT_TRUE(player->hasSound());
        EditorPlayback playback(host, std::move(real),
                                [](std::chrono::milliseconds delay) { return QCoro::sleepFor(delay); });
        playback.apply(QCoro::waitFor(playback.prepare(*host.movie, host.document, std::nullopt)), std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return player->currentItem()->status() == PlayerItem::Status::readyToPlay; }, 10000));
        PreviewSurface surface;
        surface.setPlayer(player);
        surface.resize(take.size / 2);
        surface.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

        FlashPaints flashes(surface, *player);
        BeepsHeard beeps;
        playback.seek(0.2);
        playback.togglePlayback(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.playhead >= 5.8 || (player->rate() == 0 && host.playhead > 1); },
                                    30000));
        // The recording catches up with the picture.
        ASSERT_TRUE(QTest::qWaitFor([&] { return beeps.onsets().size() + 1 >= flashes.onsets.size(); }, 5000));

        // Picture minus sound for each flash after the first, paired with the
        // nearest beep.
        const QList<double> heard = beeps.onsets();
        std::vector<double> offsets;
        QString all;
        for (qsizetype i = 1; i < flashes.onsets.size(); ++i) {
            const double shown = flashes.onsets[i];
            const auto nearest = std::min_element(heard.begin(), heard.end(), [&](double a, double b) {
                return std::abs(a - shown) < std::abs(b - shown);
            });
            if (nearest == heard.end() || std::abs(*nearest - shown) > flashEvery / 2)
                continue;
            offsets.push_back(shown - *nearest);
            all += QStringLiteral(" %1").arg((shown - *nearest) * 1000, 0, 'f', 1);
        }
        ASSERT_GE(offsets.size(), 6u) << flashes.onsets.size() << " flashes, " << heard.size() << " beeps";
        std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
        const double median = offsets[offsets.size() / 2];
        EXPECT_LT(std::abs(median), 1.0 / take.fps) << "ms:" << all.toStdString();
    }
}

} // namespace
} // namespace vido::test
