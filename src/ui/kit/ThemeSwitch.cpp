#include "ui/kit/ThemeSwitch.h"

#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace vido {

namespace {

constexpr double knobShadowOpacity = 0.25;
constexpr double knobShadowBlur = 2;
constexpr double knobShadowOffsetY = 1;

} // namespace

ThemeSwitch::ThemeSwitch(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , knobAnimation_(new QVariantAnimation(this))
{
    installControlsAccessibility();
    setText(label);
    setCheckable(true);
    setFont(Theme::TypeScale::body.font());
    connect(knobAnimation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::toggled, this, &ThemeSwitch::animateKnob);
}

double ThemeSwitch::knobPosition() const
{
    const double target = isChecked() ? 1.0 : 0.0;
    if (knobAnimation_->state() == QAbstractAnimation::Running && knobAnimation_->endValue().toDouble() == target)
        return knobAnimation_->currentValue().toDouble();
    return target;
}

void ThemeSwitch::animateKnob(bool on)
{
    const bool gliding = knobAnimation_->state() == QAbstractAnimation::Running;
    const double from = gliding ? knobAnimation_->currentValue().toDouble() : (on ? 0.0 : 1.0);
    knobAnimation_->stop();
    // A switch nobody sees yet just takes its place.
    if (!isVisible()) {
        update();
        return;
    }
    const Theme::Animation& motion = reduceMotion_ ? Theme::Motion::quick() : Theme::Motion::spring();
    knobAnimation_->setDuration(motion.durationMs());
    knobAnimation_->setEasingCurve(motion.easingCurve());
    knobAnimation_->setStartValue(from);
    knobAnimation_->setEndValue(on ? 1.0 : 0.0);
    knobAnimation_->start();
}

QRectF ThemeSwitch::trackRect() const
{
    return {width() - Theme::Size::switchWidth, (height() - Theme::Size::switchHeight) / 2, Theme::Size::switchWidth,
            Theme::Size::switchHeight};
}

QSize ThemeSwitch::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int labelWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text()) + qRound(Theme::Space::eight);
    return {labelWidth + qRound(Theme::Space::four + Theme::Size::switchWidth),
            std::max(metrics.height(), qRound(Theme::Size::switchHeight))};
}

QSize ThemeSwitch::minimumSizeHint() const { return sizeHint(); }

void ThemeSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Theme::textPrimary);
    const QRectF track = trackRect();
    painter.drawText(QRectF(0, 0, track.left() - Theme::Space::four, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());

    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? Theme::accent : Theme::control);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const double inset = Theme::Space::two;
    const double travel = track.width() - Theme::Size::knobSize - 2 * inset;
    const QRectF knob(track.left() + inset + travel * knobPosition(), track.top() + inset, Theme::Size::knobSize,
                      Theme::Size::knobSize);
    // A soft shadow: a few widening rings under the knob.
    for (int ring = 1; ring <= int(knobShadowBlur); ++ring) {
        painter.setBrush(Theme::black(knobShadowOpacity / (ring + 1)));
        painter.drawEllipse(knob.translated(0, knobShadowOffsetY).adjusted(-ring, -ring, ring, ring));
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}

} // namespace vido
