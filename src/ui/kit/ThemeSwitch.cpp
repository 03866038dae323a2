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
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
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

// Narrower than its hint, the label wraps between words.
QSize ThemeSwitch::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    int widestWord = 0;
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    const int labelWidth = widestWord > 0 ? widestWord + qRound(Theme::Space::eight) : 0;
    return {labelWidth + qRound(Theme::Space::four + Theme::Size::switchWidth), sizeHint().height()};
}

bool ThemeSwitch::hasHeightForWidth() const { return true; }

int ThemeSwitch::heightForWidth(int width) const
{
    const QRect label = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, labelWidth(width)), QWIDGETSIZE_MAX),
                                                          Qt::TextWordWrap, text());
    return std::max(label.height(), sizeHint().height());
}

int ThemeSwitch::labelWidth(int width) const { return int(width - Theme::Space::four - Theme::Size::switchWidth); }

void ThemeSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Theme::textPrimary);
    const QRectF track = trackRect();
    painter.drawText(QRect(0, 0, labelWidth(width()), height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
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

#include "moc_ThemeSwitch.cpp"
