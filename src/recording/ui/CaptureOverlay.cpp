#include "recording/ui/CaptureOverlay.h"

#include "recording/ui/CaptureCanvas.h"
#include "recording/ui/CaptureOverlayPanel.h"

#include <QCursor>

namespace vido::ui {

CaptureOverlay::CaptureOverlay(CaptureService& capture, OverlayScreens& screens, int64_t ownPid)
    : capture_(capture), screens_(screens), ownPid_(ownPid)
{
}

CaptureOverlay::~CaptureOverlay()
{
    disconnect(screensChanged_);
    for (const auto& panel : std::as_const(panels_))
        delete panel.data();
}

bool CaptureOverlay::present(const ShareableContent& content, Mode mode, Completion completion)
{
    completion_ = std::move(completion);
    const auto candidates = CaptureOverlayPlan::candidates(content, capture_.windowsFrontToBack(), ownPid_);
    const auto planned = CaptureOverlayPlan::panels(screens_.screens(), content, candidates);
    // Every still is taken before the first panel covers a screen.
    QList<QImage> stills;
    for (const PlannedPanel& plan : planned)
        stills.append(capture_.stillImage(CaptureFilter::ofDisplay(plan.display), plan.display.frame.size()));
    QPointer<CaptureOverlay> self(this);
    for (qsizetype i = 0; i < planned.size(); ++i) {
        const PlannedPanel& plan = planned[i];
        auto* canvas = new CaptureCanvas(
            CaptureCanvasModel(plan.display, plan.candidates, mode, plan.screen.geometry.size(), plan.screen.devicePixelRatio),
            std::move(stills[i]));
        canvas->select = [self](const Selection& selection, bool startAtOnce) {
            if (self)
                self->dismiss(selection, startAtOnce);
        };
        canvas->changeMode = [self](Mode chosen) {
            if (self)
                self->changeMode(chosen);
        };
        auto* panel = new CaptureOverlayPanel(canvas, plan.screen.geometry);
        panels_.append(panel);
        panel->show();
        panel->raise();
    }
    if (panels_.isEmpty()) {
        completion_ = nullptr;
        return false;
    }
    CaptureOverlayPanel* key = panels_[CaptureOverlayPlan::keyPanel(planned, QCursor::pos())];
    // Override-redirect: Qt gives the window the X input focus itself.
    key->activateWindow();
    key->canvas()->setFocus(Qt::ActiveWindowFocusReason);
    screensChanged_ = connect(&screens_, &OverlayScreens::changed, this,
                              [this] { dismiss(Selection{}, false); });
    return true;
}

void CaptureOverlay::dismiss(const Selection& selection, bool startAtOnce)
{
    if (!completion_)
        return;
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    disconnect(screensChanged_);
    // A canvas may be answering from inside its own event handler.
    for (const auto& panel : std::as_const(panels_)) {
        if (!panel)
            continue;
        panel->hide();
        panel->deleteLater();
    }
    panels_.clear();
    // The recorder may release this overlay from inside the completion.
    completion(selection, startAtOnce);
}

void CaptureOverlay::changeMode(Mode mode)
{
    for (CaptureCanvas* canvas : canvases())
        canvas->setMode(mode);
}

QList<CaptureOverlayPanel*> CaptureOverlay::panels() const
{
    QList<CaptureOverlayPanel*> result;
    for (const auto& panel : panels_)
        if (panel)
            result.append(panel.data());
    return result;
}

QList<CaptureCanvas*> CaptureOverlay::canvases() const
{
    QList<CaptureCanvas*> result;
    for (CaptureOverlayPanel* panel : panels())
        result.append(panel->canvas());
    return result;
}

} // namespace vido::ui

#include "moc_CaptureOverlay.cpp"
