#pragma once

#include <QWidget>
#include <functional>

namespace vido {

// A grip that reports a horizontal drag of at least one point, measured in
// global coordinates from the press, so the widget moving with its edge
// does not disturb it. A press without movement reports nothing.
class EdgeDragHandle : public QWidget {
public:
    using Report = std::function<void(double translation, bool ended)>;
    EdgeDragHandle(Report report, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Report report_;
    double origin_ = 0;
    bool dragging_ = false;
};

} // namespace vido
