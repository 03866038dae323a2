// The full-screen stage playing bench_preview's 20 s 2880x1800 60 fps take
// with a zoom and a sweeping pointer, 19 s on the whole 1920x1200 screen:
// frames painted (and flushed) per second, dropped, mean paint time; beside
// a bare widget repainting a prepared 1920x1200 frame at 60 Hz and a bare
// thread waking every 4 ms, in the same run.
//   bench_stage   (on an X display; see stage.sh)
#include "WakeReference.h"
#include "composition/PreviewPlan.h"
#include "composition/playback/MediaPlayer.h"
#include "composition/ui/PreviewSurface.h"
#include "editor/window/StageCanvas.h"
#include "platform/media/MediaProber.h"
#include "screen_take.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <chrono>
#include <cstdio>

using namespace vido;

namespace {

// Less than the 20 s take: the take ends with its 1199th frame after the
// start's wait for a first frame, so a window reaching its end would count
// frames that do not exist as missing (at most 59.6 fps for a player that
// misses none).
constexpr double playSeconds = 19;

// Times the paint events of one widget.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    QObject* watched = nullptr;
    int64_t paints = 0;
    double paintSeconds = 0;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (receiver != watched || event->type() != QEvent::Paint)
            return QApplication::notify(receiver, event);
        const auto start = std::chrono::steady_clock::now();
        const bool done = QApplication::notify(receiver, event);
        paintSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++paints;
        return done;
    }
};

// The reference: a prepared frame drawn 1:1, asked for once per 60 Hz window.
class BareWidget : public QWidget {
public:
    explicit BareWidget(QImage frame)
        : frame_(std::move(frame))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(QPoint(0, 0), frame_); }

private:
    QImage frame_;
};

void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void showFullScreen(QWidget& window)
{
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    runEventLoop(300);
}

struct Reading {
    double fps = 0;
    double paintMs = 0;
    double missed = 0; // share of the frame windows
};

Reading measure(TimedApplication& app, QWidget* watched, const std::function<void()>& play, double& wakeMissed)
{
    app.watched = watched;
    app.paints = 0;
    app.paintSeconds = 0;
    bench::WakeReference wakes;
    QElapsedTimer wall;
    wall.start();
    play();
    while (wall.nsecsElapsed() < playSeconds * 1e9)
        runEventLoop(250);
    const double seconds = wall.nsecsElapsed() / 1e9;
    wakeMissed = wakes.missedShare();
    const double fps = app.paints / seconds;
    return {fps, app.paints ? app.paintSeconds / app.paints * 1e3 : 0, std::max(0.0, 1 - fps / 60)};
}

} // namespace

int main(int argc, char** argv)
{
    TimedApplication app(argc, argv);
    QTemporaryDir folder;
    const QString take = folder.filePath("take.mp4");
    if (!bench::makeScreenTake(take)) {
        std::printf("ffmpeg failed\n");
        return 1;
    }
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();

    // The bare widget, fed at 60 Hz from a timer that wakes every 4 ms.
    QImage prepared(screen, QImage::Format_RGBA8888_Premultiplied);
    prepared.fill(QColor(40, 90, 160));
    double bareWakeMissed = 0;
    Reading bare;
    {
        BareWidget widget(prepared);
        showFullScreen(widget);
        QElapsedTimer clock;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        int64_t window = -1;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const int64_t now = int64_t(clock.nsecsElapsed() * 60 / 1e9);
            if (now != window) {
                window = now;
                widget.update();
            }
        });
        bare = measure(app, &widget, [&] {
            clock.start();
            ticks.start(4);
        }, bareWakeMissed);
    }

    const MediaAsset asset{media::FFmpegProber().probe(take), nullptr};
    EditingProject project;
    project.pointer = bench::sweepingPointer();
    project.zooms = {bench::zoom()};
    PointerStyle style;
    style.motionBlur = 60;
    project.pointerStyle = style;

    MediaPlayer player(false);
    QWidget stage;
    auto* layout = new QVBoxLayout(&stage);
    layout->setContentsMargins(0, 0, 0, 0);
    QPalette black = stage.palette();
    black.setColor(QPalette::Window, Qt::black);
    stage.setPalette(black);
    stage.setAutoFillBackground(true);
    auto* canvas = new StageCanvas;
    layout->addWidget(canvas);
    showFullScreen(stage);
    canvas->setPlayer(&player);
    auto item = std::make_shared<PlayerItem>(asset);
    item->setVideoComposition(EditorVideo::makePreviewPlan({}, asset, project, nullptr, nullptr));
    player.replaceCurrentItem(item);
    {
        QEventLoop loop;
        player.seek(0, [&](bool) { loop.quit(); });
        loop.exec();
    }
    const auto before = player.statistics();
    double stageWakeMissed = 0;
    const Reading ours = measure(app, canvas->surface(), [&] { player.setRate(1); }, stageWakeMissed);
    const auto after = player.statistics();
    const int64_t shown = after.shown - before.shown;
    const int64_t dropped = after.dropped - before.dropped;
    const double droppedShare = double(dropped) / std::max<int64_t>(1, shown + dropped);

    std::printf("screen %dx%d, %d cores\n", screen.width(), screen.height(), QThread::idealThreadCount());
    std::printf("bare widget      painted %5.1f fps, missed %.1f %% of the 60 Hz windows, paint %.2f ms "
                "(a bare 4 ms timer beside it missed %.1f %%)\n",
                bare.fps, bare.missed * 100, bare.paintMs, bareWakeMissed * 100);
    std::printf("full-screen stage painted %5.1f fps, dropped %lld of %lld (%.1f %%), paint %.2f ms "
                "(a bare 4 ms timer beside it missed %.1f %%)\n",
                ours.fps, (long long)dropped, (long long)(shown + dropped), droppedShare * 100, ours.paintMs,
                stageWakeMissed * 100);
    const bool fps = ours.fps >= 59.5;
    const bool drops = droppedShare <= bare.missed + 0.01;
    const bool paint = ours.paintMs <= bare.paintMs * 1.25;
    std::printf("target: >= 59.5 painted fps: %s; dropped <= bare + 1 %%: %s; paint <= 1.25x the bare widget's "
                "(%.2fx): %s\n",
                fps ? "yes" : "no", drops ? "yes" : "no", ours.paintMs / std::max(bare.paintMs, 1e-9),
                paint ? "yes" : "no");
    return 0;
}
