#include "recording/ui/DrawingSurface.h"

#include "platform/capture/DrawingLayerWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace vido {

namespace {
constexpr int tickMilliseconds = 1000 / 30;
}

DrawingSurface::DrawingSurface(QRect area, double duration, std::function<double()> clock, Actions actions)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint),
      strokes_(duration, std::move(clock)), actions_(std::move(actions))
{
    setAccessibleName(tr("Vido-Zeichnen"));
    setWindowTitle(tr("Vido-Zeichnen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setGeometry(area);
    picture_ = strokes_.render(area.size());
    timer_.setInterval(tickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &DrawingSurface::tick);
    // An empty shape is never exposed, so the toolkit would not draw or
    // grab: one pixel shows until the window is on screen.
    winId();
    DrawingLayerWindow::setShape(uint32_t(winId()), {QRect(0, 0, 1, 1)});
    windowHandle()->installEventFilter(this);
}

bool DrawingSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && !onScreen_ && windowHandle()->isExposed()) {
        onScreen_ = true;
        refresh();
        activateWindow();
        setFocus();
        const bool grabbed = actions_.grabPointer ? actions_.grabPointer(*windowHandle())
                                                  : windowHandle()->setMouseGrabEnabled(true);
        if (!grabbed && actions_.closeOverlay)
            QMetaObject::invokeMethod(this, [this] { actions_.closeOverlay(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

AnnotationPoint DrawingSurface::at(const QMouseEvent* event) const
{
    return DrawingStrokes::point(event->position(), QSizeF(size()));
}

void DrawingSurface::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    strokes_.press(at(event));
    refresh();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    strokes_.drag(at(event));
    refresh();
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::optional<Annotation> stroke = strokes_.release(at(event));
    refresh();
    if (stroke && actions_.finish)
        actions_.finish(*stroke);
}

void DrawingSurface::keyPressEvent(QKeyEvent* event)
{
    if (strokes_.key(event->key() == Qt::Key_Escape, event->text()) == DrawingStrokes::KeyResult::close
        && actions_.closeOverlay)
        actions_.closeOverlay();
}

void DrawingSurface::tick()
{
    if (strokes_.tick())
        refresh();
}

void DrawingSurface::refresh()
{
    picture_ = strokes_.render(size());
    if (!strokes_.showsAnything())
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
    repaint();
    if (onScreen_)
        DrawingLayerWindow::setShape(uint32_t(winId()), DrawingStrokes::shape(picture_));
}

void DrawingSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The shape shows only the strokes: their colours at full strength.
    const QRect dirty = event->rect();
    painter.drawImage(dirty.topLeft(), picture_.copy(dirty).convertToFormat(QImage::Format_RGB32));
}

} // namespace vido
