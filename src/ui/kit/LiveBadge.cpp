#include "ui/kit/LiveBadge.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace vido {

namespace {

constexpr double dimmedOpacity = 0.55;
constexpr int halfPeriodMs = 900;

QString badgeText() { return QStringLiteral("VIDO"); }

} // namespace

LivePulse::LivePulse(QWidget* target)
    : QObject(target)
    , target_(target)
    , animation_(new QVariantAnimation(this))
{
    // There and back in one run, eased at both ends of each way.
    animation_->setDuration(2 * halfPeriodMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, target_, [this] { target_->update(); });
}

void LivePulse::setActive(bool active)
{
    active_ = active;
    animation_->stop();
    if (active_)
        animation_->start();
    target_->update();
}

double LivePulse::opacity() const
{
    if (!active_ || animation_->state() != QAbstractAnimation::Running)
        return 1.0;
    const double t = animation_->currentValue().toDouble();
    const double way = t < 0.5 ? t * 2 : (1 - t) * 2;
    const double eased = QEasingCurve(QEasingCurve::InOutSine).valueForProgress(way);
    return 1.0 + (dimmedOpacity - 1.0) * eased;
}

LiveBadge::LiveBadge(QWidget* parent)
    : QWidget(parent)
    , pulse_(new LivePulse(this))
{
    setFont(Theme::Editor::badgeFont.font());
    setAccessibleName(badgeText());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LiveBadge::setRecording(bool recording)
{
    if (recording_ == recording)
        return;
    recording_ = recording;
    updateGeometry();
    restartPulse();
}

void LiveBadge::setReduceMotion(bool reduce)
{
    reduceMotion_ = reduce;
    restartPulse();
}

void LiveBadge::restartPulse() { pulse_->setActive(recording_ && !reduceMotion_ && isVisible()); }

void LiveBadge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restartPulse();
}

QSize LiveBadge::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(badgeText());
    const double dot = recording_ ? Theme::Editor::liveDotSize + Theme::Space::four : 0;
    return {qRound(text + dot + 2 * Theme::Space::six), qRound(Theme::Editor::liveBadgeHeight)};
}

void LiveBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::danger);
    painter.drawRoundedRect(QRectF(rect()), Theme::Editor::liveBadgeRadius, Theme::Editor::liveBadgeRadius);
    double x = Theme::Space::six;
    if (recording_) {
        const double dot = Theme::Editor::liveDotSize;
        painter.setOpacity(pulse_->opacity());
        painter.setBrush(Theme::onAccent);
        painter.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
        painter.setOpacity(1.0);
        x += dot + Theme::Space::four;
    }
    painter.setPen(Theme::canvas);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, badgeText());
}

} // namespace vido

#include "moc_LiveBadge.cpp"
