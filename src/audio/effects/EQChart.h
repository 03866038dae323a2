#pragma once

#include "model/types/AudioEffect.h"
#include "ui/kit/GestureReporter.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace vido {

// The equaliser's chart: the measured spectrum, the summed response curve
// and one painted handle per shown band, hit-tested in 24-point squares.
// A handle drag and a run of wheel turns (less than 300 ms apart) are one
// gesture each; a gesture ends when its band vanishes or the chart goes.
class EQChart : public QWidget {
    Q_OBJECT
public:
    using Bands = QList<AudioEffect::Equalizer::Band>;

    struct Actions {
        std::function<void(const Uuid&)> select;
        std::function<void(const Uuid&)> reset;
        std::function<void(const Uuid&, QPointF, QSizeF)> drag;
        // A vertical wheel delta in points; whether it was used.
        std::function<bool(double)> scroll;
        std::function<void(bool)> gesture;
    };

    EQChart(Actions actions, QWidget* parent = nullptr);

    void show(const Bands& bands, const std::optional<Uuid>& selected, double rate,
              const std::optional<std::vector<float>>& spectrum);
    bool dragging() const { return drag_.active(); }
    bool scrolling() const { return wheel_.active(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endGestures();

    Actions actions_;
    Bands bands_;
    std::optional<Uuid> selected_;
    double rate_ = 48000;
    std::optional<std::vector<float>> spectrum_;
    std::optional<Uuid> pressed_;
    QPointF pressAt_;
    GestureReporter drag_;
    GestureReporter wheel_;
    QTimer wheelEnd_;
};

} // namespace vido
