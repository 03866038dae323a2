// The timeline's own lanes on a one-hour project (its click zooms, Ctrl on
// every seventh key), offscreen, 1920 points wide:
// - frames per second of a drag of the selected zoom's end handle, each frame
//   rendered, beside a bare widget that paints the same block straight away;
//   target ≥ 60 fps;
// - the longest stall of the main thread, by a 1 ms timer, while the keyboard
//   chips rebuild and the typing passages are worked out again, beside the
//   same timer idle in the same run; target: none above 16 ms.
//   QT_QPA_PLATFORM=offscreen bench_timeline_lanes
#include "HourLongProject.h"
#include "QuietSession.h"
#include "editor/session/ZoomFacet.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/timeline/TimelineKeyboardChips.h"
#include "editor/timeline/TimelineSuggestions.h"
#include "editor/timeline/TimelineZoomBlock.h"
#include "model/AutoZoom.h"
#include "platform/input/KeyCodes.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace vido;

namespace {

constexpr int frames = 240;
constexpr double stallTarget = 16;

EditingProject benchProject()
{
    EditingProject project = bench::hourLongProject();
    project.zooms = AutoZoom::clickSegments(project.clicks);
    int keys = 0;
    for (RecordedInputEvent& event : project.input->events)
        if (event.kind == RecordedInputEvent::Kind::keyDown && ++keys % 7 == 0)
            event.modifiers |= ModifierFlag::control;
    return project;
}

// A block painted from its width alone.
class BareBlock : public QWidget {
public:
    using QWidget::QWidget;
    double blockWidth = 100;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::accent);
        painter.drawRoundedRect(QRectF(200, 0, blockWidth, 28), 8, 8);
    }
};

double framesPerSecond(const std::function<void(int)>& frame)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i)
        frame(i);
    return frames / (timer.nsecsElapsed() / 1e9);
}

// The longest gap between ticks of a 1 ms timer while `running` holds.
double longestStall(const std::function<bool()>& running)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    while (running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return longest / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    quiet.open(benchProject(), 3600);

    EditorTimeline timeline(session);
    timeline.resize(1920, 300);
    timeline.show();
    QCoreApplication::processEvents();
    const ZoomSegment& zoom = session.project().zooms.at(session.project().zooms.size() / 2);
    ZoomFacet(session).selectZoom(zoom.id, false);
    QCoreApplication::processEvents();
    auto* block = timeline.findChild<TimelineZoomBlock*>();
    if (!block || !block->isVisible()) {
        std::printf("Kein Zoom-Block\n");
        return 1;
    }
    QWidget* handle = block->edgeHandle(false);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 14));
    const double drag = framesPerSecond([&](int i) {
        QTest::mouseMove(handle, QPoint(4 + (i % 2 ? 2 : 1), 14));
        QCoreApplication::processEvents();
        timeline.grab();
    });
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(4, 14));
    BareBlock bare;
    bare.resize(1920, 300);
    bare.show();
    const double bareFps = framesPerSecond([&](int i) {
        bare.blockWidth = 100 + i % 2;
        QCoreApplication::processEvents();
        bare.grab();
    });
    std::printf("zoom-handle drag: %.0f fps, bare widget %.0f fps, ratio %.2f, target >= 60 fps: %s\n", drag, bareFps,
                drag / bareFps, drag >= 60 ? "yes" : "no");

    TimelineKeyboardChips chips(session);
    chips.resize(1920, 24);
    TimelineSuggestions suggestions(session);
    QCoreApplication::processEvents();
    while (!suggestions.typingUpToDate() || !chips.upToDate())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);

    // A new movie url rebuilds the chips; a new cut recomputes the typing passages.
    session.setUrl(QStringLiteral("/bench/Other.btlive/recording.mp4"));
    EditingProject cut = session.project();
    cut.cuts = QList<CutRange>{{Uuid::create(), 100, 101}};
    session.setProject(cut);
    QElapsedTimer busy;
    busy.start();
    const double working = longestStall([&] {
        return busy.elapsed() < 30000 && (busy.elapsed() < 200 || !chips.upToDate() || !suggestions.typingUpToDate());
    });
    const qint64 workMs = busy.elapsed();
    QElapsedTimer idle;
    idle.start();
    const double resting = longestStall([&] { return idle.elapsed() < std::max<qint64>(workMs, 200); });
    std::printf("longest main-thread stall while chips and typing passages rebuild: %.1f ms (idle: %.1f ms), "
                "target <= %.0f ms: %s\n",
                working, resting, stallTarget, working <= stallTarget ? "yes" : "no");
    return 0;
}
