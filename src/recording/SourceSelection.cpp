#include "recording/SourceSelection.h"

#include <QTimer>

namespace vido {

SourceSelection::SourceSelection(SourceSelectionHost& host, CaptureService& capture, OverlayFactory overlays)
    : host_(host), capture_(capture), overlays_(std::move(overlays))
{
}

QCoro::Task<> SourceSelection::chooseSource(CaptureOverlay::Mode mode)
{
    if (host_.phase() != RecorderPhase::ready)
        co_return;
    host_.setPhase(RecorderPhase::loading);
    // Screen capture needs no permission on X11.
    bool shown = false;
    try {
        const ShareableContent content = capture_.shareableContent(false, true);
        overlay_ = overlays_ ? overlays_() : nullptr;
        if (overlay_) {
            host_.setPhase(RecorderPhase::choosing);
            std::weak_ptr<SourceSelection*> weak = self_;
            shown = overlay_->present(content, mode, [weak](const CaptureOverlay::Selection& selection, bool startAtOnce) {
                if (auto self = weak.lock())
                    (*self)->applyChooserSelection(selection, startAtOnce);
            });
        }
    } catch (const Error& error) {
        host_.setStatus(QStringLiteral("Die eigene Quellenauswahl konnte nicht geladen werden. ") + error.message());
    }
    if (shown)
        co_return;
    overlay_.reset();
    host_.setPhase(RecorderPhase::ready);
    if (mode == CaptureOverlay::Mode::region && host_.hasDisplayFilter())
        co_await host_.beginRegionSelection();
    else
        presentSystemPicker();
}

void SourceSelection::applyChooserSelection(const CaptureOverlay::Selection& selection, bool startAtOnce)
{
    // The chooser may be the caller: it goes once its answer is handled.
    std::unique_ptr<CaptureOverlay> closing = std::move(overlay_);
    host_.setPhase(RecorderPhase::ready);
    using Kind = CaptureOverlay::Selection::Kind;
    switch (selection.kind) {
    case Kind::display:
        host_.applySource(CaptureFilter::ofDisplay(selection.display), selection.display, std::nullopt, selection.region);
        break;
    case Kind::window:
        host_.applySource(CaptureFilter::ofWindow(selection.window), std::nullopt, selection.window, std::nullopt);
        break;
    case Kind::system:
        presentSystemPicker();
        return;
    case Kind::cancelled:
        return;
    }
    if (startAtOnce)
        host_.startRecording();
}

void SourceSelection::presentSystemPicker()
{
    if (host_.phase() != RecorderPhase::ready)
        return;
    host_.setPhase(RecorderPhase::choosing);
    // The picker's answer arrives later, as a platform picker's would.
    std::weak_ptr<SourceSelection*> weak = self_;
    QTimer::singleShot(0, [weak] {
        if (auto self = weak.lock())
            (*self)->systemPickerFailed(QStringLiteral("Unter X11 gibt es keine Systemauswahl für Bildschirminhalte."));
    });
}

void SourceSelection::systemPickerFailed(const QString& description)
{
    if (host_.phase() != RecorderPhase::choosing)
        return;
    host_.setStatus(QStringLiteral("Die Systemauswahl konnte nicht geöffnet werden. ") + description);
    host_.setPhase(RecorderPhase::ready);
}

} // namespace vido
