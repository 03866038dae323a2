#include "recording/ui/LiveDrawingPanel.h"

#include "input/LiveDrawingInput.h"
#include "platform/capture/DrawingLayerWindow.h"
#include "platform/capture/MonotonicClock.h"
#include "platform/capture/PointerPainting.h"
#include "platform/settings/SettingsStore.h"
#include "recording/Recorder.h"
#include "recording/ui/DrawingSurface.h"
#include "recording/ui/LiveDrawingPlan.h"

#include <QGuiApplication>
#include <QWindow>

namespace vido {

LiveDrawingPanel::LiveDrawingPanel(SettingsStore& settings, int64_t ownPid, Uptime uptime)
    : settings_(settings), ownPid_(ownPid), uptime_(std::move(uptime))
{
    if (!uptime_)
        uptime_ = [] { return double(monotonicNanoseconds()) / 1e9; };
}

LiveDrawingPanel::~LiveDrawingPanel() { close(false); }

DrawingSurface* LiveDrawingPanel::surface() const { return surface_; }

void LiveDrawingPanel::start()
{
    if (surface_) {
        close(true);
        return;
    }
    if (!recorder_)
        return;
    Recorder& recorder = *recorder_;
    LiveDrawingPlan::Reading reading{.phase = recorder.phase(),
                                     .usbSource = recorder.usbSource().has_value(),
                                     .canShowHUD = recorder.canShowHUD(),
                                     .filter = recorder.captureFilter(),
                                     .screenUptime = recorder.screenUptime(),
                                     .completedDuration = recorder.completedDuration(),
                                     .hasScreens = !QGuiApplication::screens().isEmpty(),
                                     .storedDuration = settings_.value(QStringLiteral("LiveDrawingDuration"))};
    if (reading.filter) {
        reading.sourceRect = recorder.sourceRect(*reading.filter);
        if (reading.filter->style == CaptureFilter::Style::window) {
            try {
                reading.windowFrame = recorder.findWindow(reading.filter->window.id).frame;
            } catch (const std::exception&) {
                // Gone from the list: the frame the take began with.
            }
        }
    }
    const std::optional<LiveDrawingPlan> plan = LiveDrawingPlan::make(reading);
    if (!plan)
        return;

    const auto finish = [recorder = recorder_](const Annotation& stroke) {
        if (!recorder || recorder->phase() != RecorderPhase::recording)
            return;
        QList<Annotation> annotations = recorder->liveAnnotations();
        annotations.append(stroke);
        recorder->setLiveAnnotations(annotations);
    };
    const auto clock = [plan = *plan, uptime = uptime_] { return plan.takeTime(uptime()); };
    previousWindow_ = DrawingLayerWindow::activeWindow();
    surface_ = new DrawingSurface(plan->area, plan->strokeDuration, clock,
                                  {.finish = finish, .closeOverlay = [this] { close(true); }, .grabPointer = grabPointer});
    LiveDrawingInput::setActive(true);
    setClickRingsPaused(true);
    surface_->show();
    surface_->raise();
}

void LiveDrawingPanel::close(bool reactivate)
{
    if (!surface_)
        return;
    DrawingSurface* surface = surface_;
    surface_ = nullptr;
    if (QWindow* window = surface->windowHandle())
        window->setMouseGrabEnabled(false);
    surface->hide();
    surface->deleteLater(); // may be inside one of its own events
    LiveDrawingInput::setActive(false);
    setClickRingsPaused(false);
    if (reactivate && previousWindow_)
        DrawingLayerWindow::activateUnlessOwn(previousWindow_, ownPid_);
    previousWindow_ = 0;
}

} // namespace vido
