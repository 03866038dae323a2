// The annotation canvas's move handle dragged through XTest for 10 s at 120
// motions a second, on the editor window over a paused 1920x1080 60 fps take
// with an arrow selected: each motion timed until the handle is painted where
// it leads and flushed to the X server (p50, p99), and the preview's
// refreshes a second that show the arrow moved; beside a bare widget moving
// a 14 px dot on the same path, in the same run. Targets: handle p99 ≤
// 16.7 ms and ≤ the bare widget's p99 + 4 ms; ≥ 30 preview refreshes a
// second.
//   bench_annotation_canvas   (on a 1920x1080 X display; see annotation_canvas.sh)
#include "EditorWindowBench.h"
#include "annotations/ProjectAnnotationRenderer.h"
#include "annotations/session/AnnotationFacet.h"
#include "annotations/ui/AnnotationCanvas.h"
#include "annotations/ui/AnnotationHandle.h"
#include "composition/playback/PreviewPlayer.h"
#include "store/ProjectSave.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <mutex>
#include <optional>
#include <vector>
#include <xcb/xtest.h>

using namespace vido;
using namespace vido::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double dragSeconds = 10;
constexpr double motionsPerSecond = 120;
// A circle of 200 px a turn every 2.4 s: over 4 px between motions, so the
// nearest motion to a painted position is the one it shows, and the drag
// ends away from where it began.
constexpr double radius = 200;
constexpr double turnSeconds = 2.4;
// The handle lands on whole pixels of its own.
constexpr double matchPixels = 2.5;

// A user's mouse: XTest events from a connection of its own.
class FakeMouse {
public:
    FakeMouse()
        : c_(xcb_connect(nullptr, nullptr))
        , root_(xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root)
    {
    }
    ~FakeMouse() { xcb_disconnect(c_); }

    void moveTo(QPointF at)
    {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(std::lround(at.x())),
                            int16_t(std::lround(at.y())), 0);
        xcb_flush(c_);
    }
    void button(bool down)
    {
        xcb_test_fake_input(c_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_;
};

// Where the watched widget's marker stood (global) when it was last painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* watched, std::function<QPointF()> marker)
        : marker_(std::move(marker))
    {
        watched->installEventFilter(this);
    }
    std::optional<QPointF> painted;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = marker_();
        return false;
    }

private:
    std::function<QPointF()> marker_;
};

// The reference: a 14 px dot following the pointer while the button is down.
class BareWidget : public QWidget {
public:
    QPointF dot{960, 540};

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        update(dotRect());
        dot = event->position();
        update(dotRect());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(dot, 7, 7);
    }

private:
    QRect dotRect() const { return QRectF(dot - QPointF(8, 8), QSizeF(16, 16)).toAlignedRect(); }
};

// Whole pixels: where the pointer really goes.
QPointF onPath(QPointF centre, int motion)
{
    const double angle = 2 * std::numbers::pi * motion / (motionsPerSecond * turnSeconds);
    return (centre + radius * QPointF(std::cos(angle), std::sin(angle))).toPoint();
}

struct Drag {
    std::vector<double> latencies; // ms, one per motion answered
    int unanswered = 0;
    Clock::time_point began; // the timed motions
    Clock::time_point ended;
    Clock::time_point released;
};

// Presses at `grab`, moves to the path's start, then drives the path for
// the drag's length at the motion rate. A motion is answered by the first
// flushed paint that shows the marker where that motion or a later one led.
Drag drag(FakeMouse& mouse, PaintWatch& watch, QPointF grab, const std::function<QPointF()>& marker)
{
    mouse.moveTo(grab);
    settle(200);
    mouse.button(true);
    settle(100);
    const QPointF centre = grab - QPointF(radius, 0);
    mouse.moveTo(onPath(centre, 0));
    settle(400);
    const QPointF offset = marker() - onPath(centre, 0);

    const int motions = int(dragSeconds * motionsPerSecond);
    std::vector<Clock::time_point> sent;
    sent.reserve(size_t(motions));
    Drag result;
    int answered = 0;
    const Clock::time_point start = Clock::now();
    const auto due = [&](int motion) {
        return start + std::chrono::nanoseconds(int64_t(motion * 1e9 / motionsPerSecond));
    };
    watch.painted.reset();
    while (answered < motions && Clock::now() < due(motions) + std::chrono::seconds(1)) {
        if (int(sent.size()) < motions && Clock::now() >= due(int(sent.size()))) {
            mouse.moveTo(onPath(centre, int(sent.size()) + 1));
            sent.push_back(Clock::now());
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!watch.painted)
            continue;
        const QPointF shown = *std::exchange(watch.painted, std::nullopt);
        roundTrip();
        const Clock::time_point now = Clock::now();
        // The nearest of the motions not yet answered, within the handle's rounding.
        int reached = -1;
        double nearest = matchPixels;
        for (int motion = answered; motion < int(sent.size()); ++motion) {
            const QPointF d = shown - (onPath(centre, motion + 1) + offset);
            if (const double distance = std::hypot(d.x(), d.y()); distance <= nearest) {
                nearest = distance;
                reached = motion;
            }
        }
        for (; answered <= reached; ++answered)
            result.latencies.push_back(std::chrono::duration<double, std::milli>(now - sent[size_t(answered)]).count());
    }
    result.unanswered = motions - answered;
    result.began = start;
    result.ended = due(motions);
    mouse.button(false);
    result.released = Clock::now();
    settle(300);
    return result;
}

// The centre of the arrow's yellow on the grey take, or none.
std::optional<QPointF> arrowCentre(const QImage& frame)
{
    if (frame.isNull())
        return std::nullopt;
    // The player's frames are opaque premultiplied ARGB32: read as they are.
    const QImage image = frame.format() == QImage::Format_ARGB32_Premultiplied ? frame
                                                                               : frame.convertToFormat(QImage::Format_RGB32);
    double x = 0;
    double y = 0;
    int count = 0;
    for (int row = 0; row < image.height(); row += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int column = 0; column < image.width(); column += 2) {
            const QRgb pixel = line[column];
            if (qRed(pixel) > 200 && qGreen(pixel) > 170 && qBlue(pixel) < 150) {
                x += column;
                y += row;
                ++count;
            }
        }
    }
    if (count == 0)
        return std::nullopt;
    return QPointF(x / count, y / count);
}

bool makeTake(const QString& path)
{
    std::fprintf(stderr, "Generating a 10 s 1920x1080 60 fps take …\n");
    return QProcess::execute("ffmpeg", {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                        "color=c=gray:size=1920x1080:rate=60:duration=10", "-c:v", "libx264",
                                        "-preset", "ultrafast", "-g", "120", "-pix_fmt", "yuv420p", path})
        == 0;
}

void report(const char* name, const Drag& drag)
{
    std::printf("%-34s p50 %6.2f ms  p99 %6.2f ms  (%zu motions answered, %d not)\n", name,
                percentile(drag.latencies, 0.5), percentile(drag.latencies, 0.99), drag.latencies.size(),
                drag.unanswered);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProjectAnnotationRenderer::installForProcess();
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Pfeil.btlive"));
    QDir().mkpath(package);
    if (!makeTake(package + QStringLiteral("/recording.mp4"))) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    Annotation arrow;
    arrow.kind = Annotation::Kind::arrow;
    arrow.start = 1;
    arrow.duration = 8;
    arrow.points = {{0.4, 0.45}, {0.6, 0.55}};
    EditingProject project;
    project.annotations = {arrow};
    (void)ProjectMetadata::writePackage(project, package, std::nullopt);

    const QRect screen(0, 0, 1920, 1080);
    FakeMouse mouse;

    // The bare widget first, alone on the display.
    Drag bare;
    {
        BareWidget widget;
        widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        widget.setGeometry(screen);
        widget.show();
        settle(500);
        PaintWatch watch(&widget, [&] { return widget.mapToGlobal(widget.dot); });
        bare = drag(mouse, watch, widget.mapToGlobal(widget.dot), [&] { return widget.mapToGlobal(widget.dot); });
    }

    EditorViewParts parts;
    parts.annotationCanvas = [](EditorSession& s, QWidget* parent) -> QWidget* {
        return new AnnotationCanvas(s, parent);
    };
    EditorWindowBench editor(dir.path(), std::move(parts));
    editor.open(screen, package);
    EditorSession& session = editor.session;
    session.seek(5);
    AnnotationFacet(session).setSelectedAnnotationIDs({arrow.id});
    settle(1500);

    auto* canvas = editor.window.findChild<AnnotationCanvas*>();
    AnnotationHandle* handle = canvas ? canvas->handle(AnnotationCanvas::move) : nullptr;
    if (!handle || !handle->isVisible() || session.playing()) {
        std::fprintf(stderr, "no move handle on the paused stage\n");
        return 1;
    }
    // On a busy machine the paused frame may come seconds after the stage.
    std::optional<QPointF> shownBefore;
    const auto shownBy = Clock::now() + std::chrono::seconds(30);
    while (!(shownBefore = arrowCentre(session.player()->currentImage())) && Clock::now() < shownBy)
        settle(100);
    if (!shownBefore) {
        std::fprintf(stderr, "the preview shows no arrow\n");
        return 1;
    }

    // A refresh counts when the frame on show has the arrow somewhere new.
    // Frames are looked at on the pool, so the looking takes no time from
    // the handle on the main thread.
    std::mutex seenMutex;
    std::vector<std::pair<Clock::time_point, std::optional<QPointF>>> seen;
    QObject::connect(session.player(), &PreviewPlayer::imageChanged, &app, [&] {
        QThreadPool::globalInstance()->start([&, at = Clock::now(), frame = session.player()->currentImage()] {
            const std::optional<QPointF> centre = arrowCentre(frame);
            const std::lock_guard lock(seenMutex);
            seen.emplace_back(at, centre);
        });
    });

    const auto handleCentre = [handle] { return handle->mapToGlobal(QPointF(handle->rect().center()) + QPointF(0.5, 0.5)); };
    PaintWatch watch(handle, handleCentre);
    const Drag ours = drag(mouse, watch, handleCentre(), handleCentre);
    // The rebuild after the drag, for the count in all.
    settle(1000);
    QThreadPool::globalInstance()->waitForDone();
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Clock::time_point> refreshed;
    std::optional<QPointF> lastShown = shownBefore;
    for (const auto& [at, shown] : seen) {
        if (shown && (!lastShown || std::hypot(shown->x() - lastShown->x(), shown->y() - lastShown->y()) > 1)) {
            refreshed.push_back(at);
            lastShown = shown;
        }
    }
    const auto during = std::count_if(refreshed.begin(), refreshed.end(), [&](Clock::time_point at) {
        return at >= ours.began && at < ours.ended;
    });

    const double bareP99 = percentile(bare.latencies, 0.99);
    const double handleP99 = percentile(ours.latencies, 0.99);
    const double perSecond = double(during) / dragSeconds;
    std::printf("screen 1920x1080, %d cores, %g motions/s for %g s\n", QThread::idealThreadCount(),
                motionsPerSecond, dragSeconds);
    report("bare widget, 14 px dot", bare);
    report("move handle painted and flushed", ours);
    const auto afterRelease = std::find_if(refreshed.begin(), refreshed.end(),
                                           [&](Clock::time_point at) { return at >= ours.released; });
    const double releaseMs = afterRelease == refreshed.end()
                               ? -1
                               : std::chrono::duration<double, std::milli>(*afterRelease - ours.released).count();
    std::printf("preview refreshes showing the moved arrow: %lld during the %g s drag (%.1f/s), %lld in all; "
                "the first after the release %.0f ms after it\n",
                (long long)during, dragSeconds, perSecond, (long long)refreshed.size(), releaseMs);
    std::printf("target: handle p99 <= 16.7 ms: %s; <= bare + 4 ms (%.2f): %s; >= 30 preview refreshes/s: %s\n",
                handleP99 <= 16.7 ? "yes" : "no", bareP99 + 4, handleP99 <= bareP99 + 4 ? "yes" : "no",
                perSecond >= 30 ? "yes" : "no");
    return 0;
}
