#pragma once

#include <QWidget>

namespace vido {

class CaptureCanvas;

// One screen's window of the source picker: override-redirect, so it sits
// above every managed window and no window manager moves or decorates it.
class CaptureOverlayPanel : public QWidget {
    Q_OBJECT
public:
    CaptureOverlayPanel(CaptureCanvas* canvas, const QRect& geometry);
    CaptureCanvas* canvas() const { return canvas_; }

private:
    CaptureCanvas* canvas_;
};

} // namespace vido
