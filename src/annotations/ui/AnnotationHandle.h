#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace vido {

// A round handle with a symbol; a drag of at least 10 points reports where
// it began and where the pointer is, both in the coordinates of `space`.
class AnnotationHandle : public QWidget {
    Q_OBJECT
public:
    using Drag = std::function<void(const QPointF& from, const QPointF& to)>;

    AnnotationHandle(const QString& symbol, const QString& name, QWidget* space);
    // A handle that goes away mid-drag ends its drag.
    ~AnnotationHandle() override;

    void setDrag(Drag drag, std::function<void()> end);
    // Centres the handle on a point of `space`.
    void placeAt(const QPointF& centre);
    bool dragging() const { return dragging_; }
    // Ends a drag in progress as if released.
    void cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointF inSpace(const QPointF& global) const;

    QString symbol_;
    QWidget* space_;
    Drag drag_;
    std::function<void()> end_;
    std::optional<QPointF> press_;
    bool dragging_ = false;
};

} // namespace vido
