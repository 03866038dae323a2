#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace vido {

// The grab strip above the trim controls: a 1-point line in a strip at least
// 12 points high. Dragging it (in global positions, so the block moving
// under the pointer does not feed back) sets the block height from the
// height at the start of the drag; assistive technologies step it by 20.
class TimelineHeightHandle : public QWidget {
    Q_OBJECT
public:
    using Height = std::function<double()>;
    using SetHeight = std::function<void(double)>;

    TimelineHeightHandle(Height height, SetHeight setHeight, QWidget* parent = nullptr);

    double blockHeight() const { return height_(); }
    void step(bool increment);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Height height_;
    SetHeight setHeight_;
    std::optional<double> pressY_;
    std::optional<double> resizeOrigin_;
};

} // namespace vido
