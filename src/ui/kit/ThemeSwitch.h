#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace vido {

// A sliding on/off switch: the label, then a capsule track with a white knob.
// Clicking anywhere on the row flips the value; the knob glides with the
// spring animation (the quick one when motion is reduced).
class ThemeSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ThemeSwitch(const QString& label = {}, QWidget* parent = nullptr);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // 0 with the knob at the leading end (off), 1 at the trailing end (on).
    // Follows the value however it was set: only a glide towards the value
    // shows a place in between.
    double knobPosition() const;
    QRectF trackRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateKnob(bool on);

    bool reduceMotion_ = false;
    QVariantAnimation* knobAnimation_;
};

} // namespace vido
