#pragma once

#include "recording/CaptureOverlay.h"
#include "store/RecorderPhase.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vido {

// What choosing a source reads and changes of the recorder (main thread).
class SourceSelectionHost {
public:
    virtual ~SourceSelectionHost() = default;
    virtual RecorderPhase phase() const = 0;
    virtual void setPhase(RecorderPhase phase) = 0;
    virtual void setStatus(const QString& status) = 0;
    // Stores the source and says "Quelle ausgewählt. Bereit zur Aufnahme.".
    virtual void applySource(const CaptureFilter& filter, std::optional<CaptureDisplay> display,
                             std::optional<CaptureWindow> window, std::optional<QRectF> region) = 0;
    virtual bool hasDisplayFilter() const = 0;
    virtual QCoro::Task<> beginRegionSelection() = 0;
    // Starts a take in a task of its own; not awaited.
    virtual void startRecording() = 0;
};

// Choosing the source of a take: the own chooser first, else the region
// selection or the system picker. X11 has no system picker: it always fails
// to open, which leaves the recorder ready with the reason in its status.
class SourceSelection {
public:
    using OverlayFactory = std::function<std::unique_ptr<CaptureOverlay>()>;

    // Without a factory (no chooser yet) the fallback always runs.
    SourceSelection(SourceSelectionHost& host, CaptureService& capture, OverlayFactory overlays = {});

    QCoro::Task<> chooseSource(CaptureOverlay::Mode mode);
    void applyChooserSelection(const CaptureOverlay::Selection& selection, bool startAtOnce);
    void presentSystemPicker();
    bool isChoosing() const { return overlay_ != nullptr; }

private:
    void systemPickerFailed(const QString& description);

    SourceSelectionHost& host_;
    CaptureService& capture_;
    OverlayFactory overlays_;
    std::unique_ptr<CaptureOverlay> overlay_; // while the own chooser is open
    // Answers hold the selection weakly through this token.
    std::shared_ptr<SourceSelection*> self_ = std::make_shared<SourceSelection*>(this);
};

} // namespace vido
