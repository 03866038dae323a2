#pragma once

#include "recording/ui/DrawingStrokes.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vido {

// The drawing layer over the captured area ("Vido-Zeichnen"): a frameless
// window that bypasses the window manager and shows only its strokes. It
// grabs the pointer once it is on screen, since its shape lets clicks
// through everywhere else; when the grab is refused it closes at once.
class DrawingSurface final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const Annotation&)> finish;
        std::function<void()> closeOverlay;
        // None: the toolkit's grab of the window.
        std::function<bool(QWindow&)> grabPointer;
    };

    DrawingSurface(QRect area, double duration, std::function<double()> clock, Actions actions);

    const DrawingStrokes& strokes() const { return strokes_; }
    bool ticking() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Redraws the window's shape where it changed, and the pictures and
    // what the window shows where `shownChanged` (a fade leaves them as
    // they are).
    void redraw(const QRegion& changed, const QRegion& shownChanged);
    void redraw(const QRegion& changed) { redraw(changed, changed); }
    void tick();
    AnnotationPoint at(const QMouseEvent* event) const;

    DrawingStrokes strokes_;
    Actions actions_;
    // The strokes at full strength, which the window shows, and the
    // number of the stroke at each pixel, whose fade shapes the window.
    QImage shown_;
    QImage owners_;
    QTimer timer_;
    bool onScreen_ = false;
};

} // namespace vido
