#pragma once

#include "recording/CaptureOverlay.h"
#include "recording/ui/OverlayScreens.h"

#include <QObject>
#include <QPointer>

namespace vido {

class CaptureCanvas;
class CaptureOverlayPanel;

namespace ui {

// The source picker: one override-redirect panel per screen that shows a
// display of the content, each with a canvas over a still of that display.
// The first answer on any canvas closes them all and reaches the completion
// once; so does a change of the screens (as `cancelled`).
class CaptureOverlay final : public QObject, public vido::CaptureOverlay {
    Q_OBJECT
public:
    CaptureOverlay(CaptureService& capture, OverlayScreens& screens, int64_t ownPid);
    ~CaptureOverlay() override;

    bool present(const ShareableContent& content, Mode mode, Completion completion) override;
    void dismiss(const Selection& selection, bool startAtOnce);

    QList<CaptureOverlayPanel*> panels() const;
    QList<CaptureCanvas*> canvases() const;

private:
    void changeMode(Mode mode);

    CaptureService& capture_;
    OverlayScreens& screens_;
    int64_t ownPid_;
    QList<QPointer<CaptureOverlayPanel>> panels_;
    Completion completion_;
    QMetaObject::Connection screensChanged_;
};

} // namespace ui

} // namespace vido
