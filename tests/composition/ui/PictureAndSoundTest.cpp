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
#include <optional>

namespace vido::test {
namespace {

constexpr double flashEvery = 0.5;

// White flashes on black, each with a 6 kHz beep starting with it, every
// half second, 6 s; the sound in AAC, which is primed. The beeps rise from a
// quiet tone of their pitch: the stretcher of sped or slowed sound brings
// sound that follows silence up to half its window early.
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
                   "-f", "lavfi", "-i", "aevalsrc='if(lt(mod(t,0.5),0.05),0.5,0.1)*sin(2*PI*6000*t)':s=48000:d=6",
                   "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k",
                   "-ac", "2", "-shortest", path});
    return path;
}

// Every paint of the surface: when (CLOCK_MONOTONIC seconds), the player's
// clock then, and whether it showed a flash. A busy machine paints late, but
// each paint shows the picture the player chose for its clock, so a flash lies
// between the clock of the last black paint and that of the first white one.
class FlashPaints : public QObject {
public:
    FlashPaints(PreviewSurface& surface, const PreviewPlayer& player)
        : player_(player)
    {
        surface.installEventFilter(this);
    }
    struct Onset {
        double wall;   // of the first white paint
        double before; // the clock at the last black paint
        double item;   // the clock at the first white paint
    };
    QList<Onset> onsets;

    // The player's clock at `wall`, between the paints around it.
    std::optional<double> itemAt(double wall) const
    {
        const auto after = std::lower_bound(paints_.begin(), paints_.end(), wall,
                                            [](const Paint& p, double w) { return p.wall < w; });
        if (after == paints_.begin() || after == paints_.end())
            return std::nullopt;
        const Paint& a = *(after - 1);
        const Paint& b = *after;
        return b.wall > a.wall ? a.item + (b.item - a.item) * (wall - a.wall) / (b.wall - a.wall) : b.item;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QImage image = player_.currentImage();
        const bool white = !image.isNull() && qRed(image.pixel(image.width() / 2, image.height() / 2)) > 128;
        const Paint paint{monotonicNanoseconds() / 1e9, player_.currentTime()};
        if (white && !white_ && !paints_.isEmpty())
            onsets.append({paint.wall, paints_.last().item, paint.item});
        paints_.append(paint);
        white_ = white;
        return false;
    }

private:
    struct Paint {
        double wall;
        double item;
    };
    const PreviewPlayer& player_;
    QList<Paint> paints_;
    bool white_ = false;
};

// The moments (CLOCK_MONOTONIC seconds) a beep starts on the test sink's
// monitor: its samples move by up to 0.39, those of the quiet tone under it
// and of the server's own 440 Hz tone by less than 0.1.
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
            const bool loud = std::abs(left - last_) > 0.2;
            if (loud && at - lastLoud_ > 0.2)
                onsets_.append(at);
            if (loud)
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
// surface and into the test's sound server: the player's clock when a beep is
// heard lies within a frame of the clocks between which its flash first
// showed, also where a speed section plays slower and the server still holds
// sound made at the rate before. How late a busy machine paints is not judged.
TEST(PictureAndSound, EachFlashShowsWithItsBeep)
{
    // 720p at 30 fps: a frame's 33 ms leave room for a loaded machine's paints.
    const struct {
        const char* name;
        double from;
        double to;
        std::optional<SpeedSection> slower; // where its flashes are checked apart
    } plays[] = {{"plain", 0.2, 5.8, std::nullopt}, {"half speed", 1.2, 4.6, SpeedSection{2, 3.6, 0.5, std::nullopt}}};
    const QSize size(1280, 720);
    const int fps = 30;
    for (const auto& play : plays) {
        SCOPED_TRACE(play.name);
        FakeHost host;
        host.movie = flashTake(size, fps);
        host.length = 6;
        if (play.slower)
            host.document.speed = QList<SpeedSection>{*play.slower};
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
        surface.resize(size / 2);
        surface.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

        FlashPaints flashes(surface, *player);
        BeepsHeard beeps;
        playback.seek(play.from);
        playback.togglePlayback(true);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return host.playhead >= play.to || (player->rate() == 0 && host.playhead > play.from + 1); },
            30000));
        // The recording catches up with the picture. Sync is judged on the
        // flashes paired below: a beep lost to a busy machine is not a fault here.
        static_cast<void>(QTest::qWaitFor([&] { return beeps.onsets().size() + 1 >= flashes.onsets.size(); }, 5000));

        // Picture minus sound for each flash after the first, paired with the
        // nearest beep: the player's clock when the beep was heard, outside the
        // clocks between which the flash first showed; apart for the flashes
        // well inside the slower section.
        const QList<double> heard = beeps.onsets();
        std::vector<double> offsets;
        std::vector<double> slowerOffsets;
        QString all;
        for (qsizetype i = 1; i < flashes.onsets.size(); ++i) {
            const FlashPaints::Onset& flash = flashes.onsets[i];
            const auto nearest = std::min_element(heard.begin(), heard.end(), [&](double a, double b) {
                return std::abs(a - flash.wall) < std::abs(b - flash.wall);
            });
            if (nearest == heard.end() || std::abs(*nearest - flash.wall) > flashEvery / 2)
                continue;
            const std::optional<double> clock = flashes.itemAt(*nearest);
            if (!clock)
                continue;
            const double offset = *clock < flash.before ? flash.before - *clock
                                  : *clock > flash.item ? flash.item - *clock
                                                        : 0.0;
            const bool slower =
                play.slower && flash.item > play.slower->start + 0.1 && flash.item < play.slower->end - 0.1;
            (slower ? slowerOffsets : offsets).push_back(offset);
            all += QStringLiteral(" %1%2").arg(slower ? "*" : "").arg(offset * 1000, 0, 'f', 1);
        }
        // Of an even count, the mean of the middle two: of two flashes, not the later one alone.
        const auto median = [](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            const size_t middle = values.size() / 2;
            return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
        };
        ASSERT_GE(offsets.size(), play.slower ? 3u : 6u) << flashes.onsets.size() << " flashes, " << heard.size()
                                                          << " beeps;" << all.toStdString();
        EXPECT_LT(std::abs(median(offsets)), 1.0 / fps) << "ms:" << all.toStdString();
        if (play.slower) {
            ASSERT_GE(slowerOffsets.size(), 2u) << "ms:" << all.toStdString();
            EXPECT_LT(std::abs(median(slowerOffsets)), 1.0 / fps) << "ms (* slower):" << all.toStdString();
        }
    }
}

} // namespace
} // namespace vido::test
