#include "recording/ui/CaptureOverlayPanel.h"

#include "recording/ui/CaptureCanvas.h"

#include <QVBoxLayout>

namespace vido {

CaptureOverlayPanel::CaptureOverlayPanel(CaptureCanvas* canvas, const QRect& geometry)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint),
      canvas_(canvas)
{
    setWindowTitle(tr("Aufnahmequelle wählen"));
    // The canvas paints every pixel from the still: nothing to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
    // Taking the focus changes nothing on screen; with differing palettes
    // Qt would repaint the whole panel when it becomes active.
    QPalette same = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        same.setBrush(QPalette::Inactive, QPalette::ColorRole(role), same.brush(QPalette::Active, QPalette::ColorRole(role)));
    setPalette(same);
    setGeometry(geometry);
}

} // namespace vido

#include "moc_CaptureOverlayPanel.cpp"
