#pragma once

#include <QWidget>
#include <functional>

namespace vido {

// The grip at the edge of a camera scene's transition: it follows the
// pointer while dragged and, when let go, reports the horizontal distance
// once and returns to where the lane put it. A movement under 1 pixel is no
// drag.
class CameraTransitionHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int hitWidth = 9;

    CameraTransitionHandle(int height, std::function<void(double translation)> resize, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(double)> resize_;
    // Global positions: the grip moves under the pointer.
    QPointF pressed_;
    QPoint home_;
    double translation_ = 0;
    bool pressing_ = false;
    bool dragging_ = false;
};

} // namespace vido
