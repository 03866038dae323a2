#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace vido {

// A sliding on/off switch: the label, then a capsule track with a white knob.
// A label too long for the row wraps onto further lines.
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
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateKnob(bool on);
    // Room for the label in a switch `width` wide.
    int labelWidth(int width) const;

    bool reduceMotion_ = false;
    QVariantAnimation* knobAnimation_;
};

} // namespace vido
