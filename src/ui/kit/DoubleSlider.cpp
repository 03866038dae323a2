#include "ui/kit/DoubleSlider.h"

#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/StepValues.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double knobSize = 16;
constexpr double sliderHeight = 22;

} // namespace

DoubleSlider::DoubleSlider(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    installControlsAccessibility();
}

void DoubleSlider::setRange(double minimum, double maximum)
{
    maximum = std::max(minimum, maximum);
    if (minimum == minimum_ && maximum == maximum_)
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    update();
}

double DoubleSlider::keyStep() const { return step_ > 0 ? step_ : (maximum_ - minimum_) / 100; }

void DoubleSlider::setValue(double value)
{
    if (value == value_)
        return;
    value_ = value;
    update();
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
}

QRectF DoubleSlider::trackRect() const
{
    const double inset = knobSize / 2;
    return QRectF(inset, (sliderHeight - Theme::Editor::trackHeight) / 2, std::max(0.0, width() - 2 * inset),
                  Theme::Editor::trackHeight);
}

double DoubleSlider::valueAt(double x) const
{
    const QRectF track = trackRect();
    if (track.width() <= 0 || maximum_ <= minimum_)
        return minimum_;
    const double fraction = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return minimum_ + fraction * (maximum_ - minimum_);
}

void DoubleSlider::edit(double value)
{
    if (!std::isfinite(value))
        return;
    const double inside = std::clamp(nearestStep(value, minimum_, step_), minimum_, maximum_);
    setValue(inside);
    emit valueEdited(inside);
}

QSize DoubleSlider::sizeHint() const { return QSize(160, int(sliderHeight)); }
QSize DoubleSlider::minimumSizeHint() const { return QSize(int(knobSize * 3), int(sliderHeight)); }

void DoubleSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const double span = maximum_ - minimum_;
    const double fraction = span > 0 && std::isfinite(value_) ? std::clamp((value_ - minimum_) / span, 0.0, 1.0) : 0.0;
    const double knobX = track.left() + fraction * track.width();
    const double radius = Theme::Editor::trackHeight / 2;
    const double opacity = isEnabled() ? 1.0 : 0.4;
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::control);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(Theme::accent);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), knobX - track.left(), track.height()), radius, radius);
    painter.setBrush(Theme::onAccent);
    if (hasFocus())
        painter.setPen(QPen(Theme::Editor::accentLight, 2));
    painter.drawEllipse(QPointF(knobX, sliderHeight / 2), knobSize / 2 - 1, knobSize / 2 - 1);
}

void DoubleSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    gesture_.begin();
    edit(valueAt(event->position().x()));
}

void DoubleSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging())
        edit(valueAt(event->position().x()));
}

void DoubleSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging()) {
        edit(valueAt(event->position().x()));
        gesture_.end();
    }
}

void DoubleSlider::hideEvent(QHideEvent* event)
{
    gesture_.end();
    QWidget::hideEvent(event);
}

void DoubleSlider::keyPressEvent(QKeyEvent* event)
{
    // From an outside value a step starts at the nearer end.
    const double from = std::clamp(value_, minimum_, maximum_);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        edit(from - keyStep());
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        edit(from + keyStep());
        break;
    case Qt::Key_Home:
        edit(minimum_);
        break;
    case Qt::Key_End:
        edit(maximum_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

QString DoubleSlider::valueText() const { return valueText_ ? valueText_(value_) : QLocale().toString(value_); }

} // namespace vido

#include "moc_DoubleSlider.cpp"
