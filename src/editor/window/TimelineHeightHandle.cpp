#include "editor/window/TimelineHeightHandle.h"

#include "editor/window/TrimControlRules.h"
#include "ui/kit/ShownValueAccessible.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace vido {

namespace {

// Adjustable: a larger value than the current one is one increment, a
// smaller one a decrement. The height reads as a whole number of points.
class HandleAccessible : public ShownValueAccessible, public QAccessibleValueInterface {
public:
    explicit HandleAccessible(TimelineHeightHandle* handle)
        : ShownValueAccessible(handle, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ShownValueAccessible::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return TimelineHeightHandle::tr("Timeline-Höhe");
        return ShownValueAccessible::text(t);
    }
    using ShownValueAccessible::text;
    QString shownValue() const override { return QString::number(qint64(handle()->blockHeight())); }
    QVariant currentValue() const override { return qint64(handle()->blockHeight()); }
    void setCurrentValue(const QVariant& value) override
    {
        const double wanted = value.toDouble();
        if (wanted != handle()->blockHeight())
            handle()->step(wanted > handle()->blockHeight());
    }
    QVariant maximumValue() const override { return 480; }
    QVariant minimumValue() const override { return 220; }
    QVariant minimumStepSize() const override { return 20; }

private:
    TimelineHeightHandle* handle() const { return static_cast<TimelineHeightHandle*>(widget()); }
};

QAccessibleInterface* handleAccessible(const QString&, QObject* object)
{
    if (auto* handle = qobject_cast<TimelineHeightHandle*>(object))
        return new HandleAccessible(handle);
    return nullptr;
}

} // namespace

TimelineHeightHandle::TimelineHeightHandle(Height height, SetHeight setHeight, QWidget* parent)
    : QWidget(parent)
    , height_(std::move(height))
    , setHeight_(std::move(setHeight))
{
    static const bool installed = [] {
        QAccessible::installFactory(handleAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("timelineHeightHandle"));
    setMinimumHeight(int(Theme::Timeline::resizeHandleHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::SizeVerCursor);
}

void TimelineHeightHandle::step(bool increment)
{
    setHeight_(TrimControlRules::steppedHeight(height_(), increment));
    QAccessibleValueChangeEvent event(this, qint64(height_()));
    QAccessible::updateAccessibility(&event);
}

void TimelineHeightHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, height() / 2.0 - 0.5, width(), Theme::Editor::hairlineWidth), Theme::hairline);
}

void TimelineHeightHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressY_ = event->globalPosition().y();
}

void TimelineHeightHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressY_)
        return QWidget::mouseMoveEvent(event);
    const double translation = event->globalPosition().y() - *pressY_;
    // A drag begins after the pointer moved a point.
    if (!resizeOrigin_ && std::abs(translation) < 1)
        return;
    if (!resizeOrigin_)
        resizeOrigin_ = height_();
    setHeight_(TrimControlRules::resizedHeight(*resizeOrigin_, translation));
}

void TimelineHeightHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressY_.reset();
    resizeOrigin_.reset();
}

} // namespace vido

#include "moc_TimelineHeightHandle.cpp"
