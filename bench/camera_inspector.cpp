// The camera tab's "Kameragröße" slider dragged by XTest on the one-hour
// package with a camera bubble: 120 motion steps of one gesture, each timed
// from the motion event to the stage's first frame after the new size was
// stored, painted and flushed to the X server; beside the same drag of the
// zoom tab's "Stärke" (the same refresh road, no camera work) in the same
// run. Target: p95 ≤ 1.2× the zoom drag's p95.
//   bench_camera_inspector <one-hour movie> <camera movie>   (on an X display)
#include "EditorWindowBench.h"
#include "FakeInput.h"
#include "HourLongProject.h"
#include "camera/render/CameraRenderServices.h"
#include "camera/ui/CameraInspector.h"
#include "composition/MediaServices.h"
#include "composition/playback/PreviewPlayer.h"
#include "editor/inspectors/ZoomInspector.h"
#include "editor/session/ZoomFacet.h"
#include "editor/window/EditorStage.h"
#include "store/ProjectSave.h"
#include "ui/kit/DoubleSlider.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace vido;
using namespace vido::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int steps = 120;
constexpr double cameraAt = 5; // the playhead, inside the camera movie and the zoom

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// When the stage last painted and when the player last handed out a frame.
class StageWatch : public QObject {
public:
    Clock::time_point painted;
    Clock::time_point shown;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { painted = Clock::now(); }, Qt::QueuedConnection);
        return false;
    }
};

bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10))
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

DoubleSlider* sliderNamed(QWidget& root, const QString& name)
{
    for (DoubleSlider* slider : root.findChildren<DoubleSlider*>())
        if (slider->accessibleName() == name && slider->isVisible())
            return slider;
    return nullptr;
}

EditingProject benchProject()
{
    EditingProject project = hourLongProject();
    CameraPlacement camera;
    camera.visible = true;
    camera.size = 0.15;
    project.camera = camera;
    ZoomSegment zoom;
    zoom.start = cameraAt - 2;
    zoom.duration = 4;
    zoom.x = 0.5;
    zoom.y = 0.5;
    zoom.magnification = 1.5;
    zoom.enabled = true;
    zoom.source = QStringLiteral("manual");
    project.zooms = {zoom};
    return project;
}

// The next point of the track from `x` along `direction` whose value, in the
// slider's steps, differs from `value`; turns at the track's ends.
int nextPoint(const DoubleSlider& slider, int x, int& direction, double value)
{
    const double step = slider.keyStep();
    const auto stepped = [&](double v) { return std::lround((v - slider.minimum()) / step); };
    const QRectF track = slider.trackRect();
    for (int turn = 0; turn < 2; ++turn, direction = -direction)
        for (int at = x + direction; at >= int(track.left()) - 1 && at <= int(track.right()) + 1; at += direction)
            if (stepped(slider.valueAt(at)) != stepped(value))
                return at;
    return x;
}

// One gesture on `slider`: pressed at its track's quarter, then `steps`
// motions, each to the next point that changes the value, back and forth.
// Each motion is timed to the stage's first frame after `value` changed,
// painted and flushed.
std::vector<double> drag(FakeInput& input, StageWatch& watch, DoubleSlider& slider,
                         const std::function<double()>& value)
{
    const int y = slider.height() / 2;
    int x = int(slider.trackRect().left() + slider.trackRect().width() / 4);
    input.send(XCB_MOTION_NOTIFY, 0, slider.mapToGlobal(QPoint(x, y)));
    input.send(XCB_BUTTON_PRESS, 1, slider.mapToGlobal(QPoint(x, y)));
    settle(500);
    int direction = 1;
    std::vector<double> times;
    for (int step = 1; step <= steps; ++step) {
        const double before = value();
        x = nextPoint(slider, x, direction, before);
        const Clock::time_point start = Clock::now();
        input.send(XCB_MOTION_NOTIFY, 0, slider.mapToGlobal(QPoint(x, y)));
        if (!runUntil([&] { return value() != before; })) {
            std::fprintf(stderr, "step %d changed nothing\n", step);
            std::exit(1);
        }
        const Clock::time_point stored = Clock::now();
        if (!runUntil([&] { return watch.shown > stored && watch.painted > watch.shown; })) {
            std::fprintf(stderr, "no frame on the stage after step %d\n", step);
            std::exit(1);
        }
        roundTrip();
        times.push_back(msBetween(start, Clock::now()));
        settle(20);
    }
    input.send(XCB_BUTTON_RELEASE, 1, slider.mapToGlobal(QPoint(x, y)));
    settle(500);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_camera_inspector <one-hour movie> <camera movie>\n");
        return 2;
    }
    MediaServices media;
    installCameraRenderServices(media);
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Stunde.btlive"));
    QDir().mkpath(package);
    if (!QFile::link(QString::fromLocal8Bit(argv[1]), package + QStringLiteral("/recording.mp4"))
        || !QFile::link(QString::fromLocal8Bit(argv[2]), package + QStringLiteral("/camera.mov")))
        return 1;
    (void)ProjectMetadata::writePackage(benchProject(), package, std::nullopt);

    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorSession session(EditorWindowBench::services(settings, media));
    EditorPreviewSettings preview(settings, session);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    auto* row = new QHBoxLayout(&window);
    auto* stage = new EditorStage(session, preview, EditorViewParts{}, false, &window);
    row->addWidget(stage, 1);
    auto* zooms = new ZoomInspector(session, &window);
    zooms->setFixedWidth(340);
    row->addWidget(zooms, 0, Qt::AlignTop);
    auto* camera = new CameraInspector(session, &window);
    camera->setFixedWidth(340);
    row->addWidget(camera, 0, Qt::AlignTop);
    window.setGeometry(0, 0, 1900, 1100);
    window.show();

    StageWatch watch;
    stage->installEventFilter(&watch);
    for (QWidget* child : stage->findChildren<QWidget*>())
        child->installEventFilter(&watch);

    bool opened = false;
    [](EditorSession& s, QString url, bool& done) -> QCoro::Task<> {
        co_await s.open(url);
        done = true;
    }(session, package, opened);
    if (!runUntil([&] { return opened && session.player(); }, std::chrono::seconds(120))) {
        std::fprintf(stderr, "the package did not open\n");
        return 1;
    }
    QObject::connect(session.player(), &PreviewPlayer::imageChanged, &watch,
                     [&watch] { watch.shown = Clock::now(); });
    session.seek(cameraAt);
    ZoomFacet(session).selectZoom(session.project().zooms.first().id, false);
    settle(3000);

    DoubleSlider* size = sliderNamed(window, QStringLiteral("Kameragröße"));
    DoubleSlider* strength = sliderNamed(*zooms, QStringLiteral("Stärke"));
    if (!size || !strength) {
        std::fprintf(stderr, "slider missing: Kameragröße %s, Stärke %s\n", size ? "da" : "fehlt",
                     strength ? "da" : "fehlt");
        return 1;
    }
    FakeInput input;
    const std::vector<double> zoomTimes = drag(input, watch, *strength, [&] {
        return session.project().zooms.first().magnification;
    });
    const std::vector<double> cameraTimes = drag(input, watch, *size, [&] {
        return session.project().camera->size;
    });
    const double zoomP95 = percentile(zoomTimes, 0.95);
    const double cameraP95 = percentile(cameraTimes, 0.95);
    std::printf("%-30s median %7.2f ms  p95 %7.2f ms\n", "zoom \"Stärke\" drag", percentile(zoomTimes, 0.5), zoomP95);
    std::printf("%-30s median %7.2f ms  p95 %7.2f ms  %.2fx  target <= 1.20x: %s\n", "camera \"Kameragröße\" drag",
                percentile(cameraTimes, 0.5), cameraP95, cameraP95 / zoomP95, cameraP95 <= 1.2 * zoomP95 ? "yes" : "no");
    return cameraP95 <= 1.2 * zoomP95 ? 0 : 1;
}
