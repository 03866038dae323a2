// Times the preview player on a generated 20 s 2880x1800 60 fps screen take
// with zoom + pointer (and camera blur), shown on 1280x800 and 1920x1200
// surfaces: 20 s of play (shown frames per second, dropped frames, mean
// render time) beside the source's 60 fps, ffmpeg decoding and scaling the
// take, and the frame windows a bare timer thread misses meanwhile; then 100
// random exact seeks while paused beside one ffmpeg command line per seek, in
// the same run.
#include "BestOf.h"
#include "composition/PreviewPlan.h"
#include "composition/playback/MediaPlayer.h"
#include "platform/media/MediaProber.h"
#include "WakeReference.h"
#include "screen_take.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>

using namespace vido;

namespace {

constexpr double playSeconds = 20;

double ffmpegSeconds(const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error"} + arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

std::shared_ptr<PlayerItem> itemFor(const MediaAsset& asset, const EditingProject& project,
                                    std::shared_ptr<PreviewFrameMetrics> metrics)
{
    auto item = std::make_shared<PlayerItem>(asset);
    item->setVideoComposition(EditorVideo::makePreviewPlan({}, asset, project, std::move(metrics), nullptr));
    return item;
}

// The application's own event loop runs while waiting: QTest::qWait sleeps
// between its rounds of events, which would hold back the player's clock.
void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool seekAndWait(MediaPlayer& player, double t)
{
    std::optional<bool> finished;
    QEventLoop loop;
    player.seek(t, [&](bool done) {
        finished = done;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec();
    return finished.value_or(false);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString take = folder.filePath("take.mp4");
    if (!bench::makeScreenTake(take)) {
        std::printf("ffmpeg failed\n");
        return 1;
    }
    const MediaAsset asset{media::FFmpegProber().probe(take), nullptr};
    EditingProject zoomPointer;
    zoomPointer.pointer = bench::sweepingPointer();
    zoomPointer.zooms = {bench::zoom()};
    PointerStyle style;
    style.motionBlur = 60;
    zoomPointer.pointerStyle = style;
    EditingProject blur = zoomPointer;
    blur.pointerStyle->cameraBlur = true;

    const double reference = 1200 / ffmpegSeconds({"-i", take, "-vf", "scale=1280:800", "-f", "null", "-"});
    std::printf("reference: ffmpeg -i take -vf scale=1280:800 -f null -: %.1f fps; source 60 fps\n\n", reference);
    double mainFps = 0;
    double mainDropped = 1;
    for (const auto& [name, project] : {std::pair("zoom + pointer", zoomPointer), std::pair("+ camera blur", blur)}) {
        for (const QSize surface : {QSize(1280, 800), QSize(1920, 1200)}) {
            auto metrics = std::make_shared<PreviewFrameMetrics>();
            MediaPlayer player(false);
            player.setSurfaceSize(surface);
            player.replaceCurrentItem(itemFor(asset, project, metrics));
            if (!seekAndWait(player, 0))
                return 1;
            const auto before = player.statistics();
            double renderMs = 0;
            int readings = 0;
            player.setRate(1);
            bench::WakeReference wakes;
            QElapsedTimer wall;
            wall.start();
            while (wall.nsecsElapsed() < playSeconds * 1e9 && player.rate() != 0) {
                runEventLoop(250);
                if (const auto reading = metrics->reading()) {
                    renderMs += reading->milliseconds;
                    ++readings;
                }
            }
            const double seconds = wall.nsecsElapsed() / 1e9;
            const auto after = player.statistics();
            const int64_t shown = after.shown - before.shown;
            const int64_t dropped = after.dropped - before.dropped;
            const double fps = shown / seconds;
            const double droppedShare = double(dropped) / std::max<int64_t>(1, shown + dropped);
            const double missedWindows = wakes.missedShare();
            std::printf("%-15s %4dx%-4d  shown %5.1f fps (%.2fx the source, %.2fx ffmpeg), dropped %lld (%.1f %%; "
                        "a bare 4 ms timer beside it missed %.1f %% of the frame windows), render %.1f ms\n",
                        name, surface.width(), surface.height(), fps, fps / 60, fps / reference,
                        (long long)dropped, droppedShare * 100, missedWindows * 100,
                        readings ? renderMs / readings : 0.0);
            if (surface == QSize(1280, 800) && name == std::string("zoom + pointer")) {
                mainFps = fps;
                mainDropped = droppedShare;
            }
        }
    }

    MediaPlayer player(false);
    player.setSurfaceSize(QSize(1280, 800));
    player.replaceCurrentItem(itemFor(asset, zoomPointer, nullptr));
    seekAndWait(player, 0);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> anyTime(0, 19.9);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < 100; ++i) {
        const double t = anyTime(random);
        QElapsedTimer timer;
        timer.start();
        seekAndWait(player, t);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        theirs.push_back(
            ffmpegSeconds({"-ss", QString::number(t), "-i", take, "-frames:v", "1", "-f", "null", "-"}) * 1000);
    }
    const double median = percentile(ours, 0.5);
    const double referenceMedian = percentile(theirs, 0.5);
    std::printf("\nexact seek while paused: median %.1f ms, p95 %.1f ms; ffmpeg -ss t -i take -frames:v 1: median "
                "%.1f ms, p95 %.1f ms (100 random seeks)\n\n",
                median, percentile(ours, 0.95), referenceMedian, percentile(theirs, 0.95));
    std::printf("target: 60 fps with < 1 %% dropped at 1280x800 (%d cores here): %.1f fps, %.1f %% -> %s\n",
                QThread::idealThreadCount(), mainFps, mainDropped * 100,
                mainFps >= 59.5 && mainDropped < 0.01 ? "yes" : "no");
    std::printf("target: seek median <= 80 ms and below the reference: %.1f ms vs %.1f ms -> %s\n", median,
                referenceMedian, median <= 80 && median < referenceMedian ? "yes" : "no");
    return 0;
}
