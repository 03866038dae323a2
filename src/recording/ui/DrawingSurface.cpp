#include "recording/ui/DrawingSurface.h"

#include "platform/capture/DrawingLayerWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace vido {

namespace {
constexpr int tickMilliseconds = 1000 / 30;
constexpr int maxBoxes = 8;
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
    shown_ = QImage(area.size(), QImage::Format_RGB32);
    shown_.fill(Qt::black);
    owners_ = shown_.copy();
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
        DrawingLayerWindow::setShape(uint32_t(winId()), DrawingStrokes::shape(owners_, strokes_.alphas()));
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
    redraw(DrawingStrokes::footprint(strokes_.mode(), {at(event)}, size()));
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    redraw(strokes_.drag(at(event), size()));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRegion before = strokes_.inProgress(size());
    const std::optional<Annotation> stroke = strokes_.release(at(event));
    if (!stroke)
        return;
    redraw(before + DrawingStrokes::footprint(stroke->kind, stroke->points, size()));
    if (actions_.finish)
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
    QRegion dropped;
    const QRegion changed = strokes_.tick(size(), &dropped);
    redraw(changed, dropped);
}

void DrawingSurface::redraw(const QRegion& changed, const QRegion& shownChanged)
{
    if (!strokes_.showsAnything())
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
    QRegion area = changed & rect();
    if (area.isEmpty())
        return;
    // Clipping to many boxes (strokes fading together) costs more than
    // redrawing the space between them.
    if (area.rectCount() > maxBoxes)
        area = area.boundingRect();
    if (!(shownChanged & rect()).isEmpty()) {
        strokes_.render(shown_, owners_, area);
        repaint(area);
    }
    if (!onScreen_)
        return;
    const std::vector<uint8_t> alphas = strokes_.alphas();
    std::vector<QRect> shown;
    for (const QRect& box : area) {
        const std::vector<QRect> part = DrawingStrokes::shape(owners_, alphas, box);
        shown.insert(shown.end(), part.begin(), part.end());
    }
    DrawingLayerWindow::reshape(uint32_t(winId()), {area.begin(), area.end()}, shown);
}

void DrawingSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The shape shows only the strokes: their colours at full strength.
    for (const QRect& box : event->region())
        painter.drawImage(box.topLeft(), shown_, box);
}

} // namespace vido

#include "moc_DrawingSurface.cpp"
