#pragma once

#include <QWidget>
#include <functional>

namespace vido {

// The time ruler over the lanes, as wide as the content: evenly spread time
// labels; a press seeks at once and a drag scrubs, clamped to the movie.
class TimelineRuler : public QWidget {
    Q_OBJECT
public:
    explicit TimelineRuler(std::function<void(double seconds)> seek, QWidget* parent = nullptr);

    void setDuration(double duration);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void seekAt(double x);

    std::function<void(double)> seek_;
    double duration_ = 0;
};

} // namespace vido
