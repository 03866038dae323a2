#pragma once

#include "ui/kit/GestureReporter.h"

#include <QWidget>

namespace vido {

// A painted, continuous slider over doubles. The value it holds is shown as
// set, even outside the range (the knob then rests at the nearer end); only
// a user's move yields a value inside the range. A drag is one gesture;
// each arrow-key step is a change of its own.
class DoubleSlider : public QWidget {
    Q_OBJECT
public:
    explicit DoubleSlider(QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    // The setting's step: what the user makes falls on minimum + k × step.
    // None or zero: continuous, and a key moves a hundredth of the range.
    void setStep(double step) { step_ = step; }
    double keyStep() const;

    // Sets the shown value without reporting it.
    void setValue(double value);
    double value() const { return value_; }

    // How assistive technology reads the value ("120 ms"); plain digits without.
    void setValueText(std::function<QString(double)> text) { valueText_ = std::move(text); }
    QString valueText() const;

    void setGestureHandler(std::function<void(bool active)> handler) { gesture_.setHandler(std::move(handler)); }
    bool dragging() const { return gesture_.active(); }

    // The value under a point of the track, inside the range.
    double valueAt(double x) const;
    QRectF trackRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A change by the user (drag, click, key or assistive technology); the
    // value is already inside the range.
    void edit(double value);

signals:
    void valueEdited(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A hidden slider gets no release: its drag ends here.
    void hideEvent(QHideEvent* event) override;

private:
    double minimum_ = 0;
    double maximum_ = 1;
    double step_ = 0;
    double value_ = 0;
    std::function<QString(double)> valueText_;
    GestureReporter gesture_;
};

} // namespace vido
