#include "ui/kit/EditorScrubber.h"

#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/PlaybackProgressTrack.h"
#include "ui/kit/ShownValueAccessible.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace vido {

namespace {

constexpr double playhead = PlaybackProgressTrack::playheadSize;

// QAccessibleWidget brings the action interface; the time reads as the bar writes it.
class ScrubberAccessible : public ShownValueAccessible, public QAccessibleValueInterface {
public:
    explicit ScrubberAccessible(QWidget* widget)
        : ShownValueAccessible(widget, QAccessible::Slider)
    {
    }

    EditorScrubber* scrubber() const { return static_cast<EditorScrubber*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ShownValueAccessible::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return EditorScrubber::tr("Abspielposition");
        return ShownValueAccessible::text(t);
    }
    using ShownValueAccessible::text;
    QString shownValue() const override { return scrubber()->timeText(scrubber()->position()); }

    QVariant currentValue() const override { return scrubber()->position(); }
    void setCurrentValue(const QVariant& value) override { scrubber()->seekTo(value.toDouble()); }
    QVariant maximumValue() const override { return scrubber()->duration(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    void doAction(const QString& name) override
    {
        if (name == QAccessibleActionInterface::increaseAction())
            scrubber()->increment();
        else if (name == QAccessibleActionInterface::decreaseAction())
            scrubber()->decrement();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* scrubberFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("vido::EditorScrubber") && object && object->isWidgetType())
        return new ScrubberAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

double EditorScrubber::pointerFraction(double x, double width)
{
    const double offset = x - playhead / 2;
    const double usable = width - playhead;
    const double fraction = usable >= 1 ? offset / usable : offset;
    return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
}

double EditorScrubber::hoverLabelX(double hover, double width)
{
    const double label = Theme::Editor::timecodeLabelWidth;
    return std::max(0.0, std::min(width * hover - label / 2, width - label));
}

EditorScrubber::EditorScrubber(TimeText timeText, QWidget* parent)
    : QWidget(parent)
    , track_(new PlaybackProgressTrack(this))
    , timeText_(std::move(timeText))
{
    static const bool accessible = [] {
        QAccessible::installFactory(scrubberFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("editorScrubber"));
    setAccessibleName(tr("Abspielposition"));
    setMouseTracking(true);
    setFixedHeight(int(Theme::Editor::transportHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    track_->setShowPlayhead(true);
    track_->setAttribute(Qt::WA_TransparentForMouseEvents);
    syncTrack();
}

EditorScrubber::~EditorScrubber()
{
    delete hoverLabel_;
}

void EditorScrubber::setDuration(double seconds)
{
    duration_ = seconds;
    syncTrack();
}

void EditorScrubber::setPosition(double seconds)
{
    if (seconds == position_)
        return;
    position_ = seconds;
    syncTrack();
    QAccessibleValueChangeEvent change(this, position_);
    QAccessible::updateAccessibility(&change);
}

QString EditorScrubber::hoverText() const
{
    return hover_ ? timeText_(*hover_ * duration_) : QString();
}

void EditorScrubber::increment()
{
    seekTo(std::min(position_ + 1, duration_));
}

void EditorScrubber::decrement()
{
    seekTo(std::max(position_ - 1, 0.0));
}

void EditorScrubber::seekTo(double seconds)
{
    if (seek_)
        seek_(seconds);
}

QSize EditorScrubber::sizeHint() const
{
    return {214, int(Theme::Editor::transportHeight)};
}

void EditorScrubber::syncTrack()
{
    track_->setFraction(duration_ > 0 ? position_ / duration_ : 0);
    if (hoverLabel_ && hover_)
        hoverLabel_->setText(hoverText());
}

// A plain click seeks at once, as every step of a drag does.
void EditorScrubber::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    seekTo(pointerFraction(event->position().x(), width()) * duration_);
}

void EditorScrubber::mouseMoveEvent(QMouseEvent* event)
{
    const double fraction = pointerFraction(event->position().x(), width());
    if (event->buttons() & Qt::LeftButton)
        seekTo(fraction * duration_);
    else
        setHover(fraction);
}

void EditorScrubber::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHover(std::nullopt);
}

void EditorScrubber::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setHover(std::nullopt);
}

void EditorScrubber::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    track_->setGeometry(rect());
    placeHoverLabel();
}

void EditorScrubber::setHover(std::optional<double> hover)
{
    hover_ = hover;
    if (!hover_) {
        if (hoverLabel_)
            hoverLabel_->hide();
        return;
    }
    if (!hoverLabel_ && parentWidget()) {
        // On the window: the bar's own row is no higher than the bar.
        hoverLabel_ = new QLabel(window());
        hoverLabel_->setObjectName(QStringLiteral("scrubberHoverLabel"));
        hoverLabel_->setFont(Theme::Editor::timecodeFont.font());
        hoverLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The bar itself reads the position; the label only shows the pointer's time.
        hideFromAccessibility(hoverLabel_);
        hoverLabel_->setAlignment(Qt::AlignCenter);
        hoverLabel_->setFixedWidth(int(Theme::Editor::timecodeLabelWidth));
        hoverLabel_->setContentsMargins(int(Theme::Space::four), int(Theme::Space::four), int(Theme::Space::four),
                                        int(Theme::Space::four));
        hoverLabel_->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px; color: %3;")
                                       .arg(Theme::raised.name(), QString::number(Theme::Radius::five),
                                            Theme::textPrimary.name()));
    }
    if (!hoverLabel_)
        return;
    hoverLabel_->setText(hoverText());
    placeHoverLabel();
    hoverLabel_->show();
    hoverLabel_->raise();
}

void EditorScrubber::placeHoverLabel()
{
    if (!hoverLabel_ || !hover_)
        return;
    hoverLabel_->adjustSize();
    const QPoint origin = mapTo(hoverLabel_->parentWidget(), QPoint(0, 0));
    hoverLabel_->move(origin + QPoint(int(hoverLabelX(*hover_, width())), -int(Theme::Editor::transportHeight)));
}

} // namespace vido

#include "moc_EditorScrubber.cpp"
