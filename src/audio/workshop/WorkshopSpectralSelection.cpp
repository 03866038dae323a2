#include "audio/workshop/WorkshopSpectralSelection.h"

#include "editor/session/SessionFacet.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace vido {

WorkshopSpectralSelection::WorkshopSpectralSelection(SessionFacet session, Change change, Remove remove,
                                                     QWidget* parent)
    : QWidget(parent)
    , change_(std::move(change))
    , removeGroup_(std::move(remove))
    , inspector_(new QWidget(this))
    // A drag of the slider is one undo step, however many values it passes.
    , gain_(new AudioEffectSlider(tr("Spektrale Dämpfung"), -60, 0, QStringLiteral("dB"),
                                  [session](bool active) {
                                      session.setEffectGestureActive(active);
                                  },
                                  inspector_))
    , remove_(new BriskButton(tr("Entfernen"), BriskButton::Kind::Secondary, inspector_))
{
    setAccessibleName(tr("Spektrale Auswahl"));
    inspector_->setAutoFillBackground(true);
    QPalette palette = inspector_->palette();
    palette.setColor(QPalette::Window, Theme::canvas);
    inspector_->setPalette(palette);
    auto* column = new QVBoxLayout(inspector_);
    const int four = int(Theme::Space::four);
    column->setContentsMargins(four, four, four, four);
    column->setSpacing(four);
    column->addWidget(gain_);
    // Compact, so the inspector fits the lane's height.
    remove_->setFont(Theme::TypeScale::caption.font());
    column->addWidget(remove_, 0, Qt::AlignHCenter);
    connect(gain_, &SliderRow::valueEdited, this, &WorkshopSpectralSelection::setGroupGain);
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        const std::optional<Uuid> group = selected_;
        select(std::nullopt);
        if (group)
            removeGroup_(*group);
    });
    inspector_->hide();
    inspector_->installEventFilter(this);
}

void WorkshopSpectralSelection::display(const AudioWorkshopTiming& timing, double lower, double upper, double rate,
                                        const QList<AudioSpectralRegion>& regions)
{
    timing_ = timing;
    lower_ = lower;
    upper_ = upper;
    rate_ = rate;
    regions_ = regions;
    syncInspector();
    update();
}

SpectralSelectionGeometry WorkshopSpectralSelection::geometry() const
{
    return {double(width()), double(height()), lower_, upper_, rate_};
}

void WorkshopSpectralSelection::select(const std::optional<Uuid>& group)
{
    selected_ = group;
    syncInspector();
    update();
}

void WorkshopSpectralSelection::syncInspector()
{
    const auto first = std::find_if(regions_.begin(), regions_.end(),
                                    [&](const AudioSpectralRegion& region) { return region.groupKey() == selected_; });
    inspector_->setVisible(first != regions_.end());
    if (first == regions_.end())
        return;
    if (!gain_->slider()->dragging())
        gain_->setValue(first->gainDB);
    placeInspector();
    inspector_->raise();
}

void WorkshopSpectralSelection::placeInspector()
{
    // Inside the lane, wide enough for its title and value.
    const QSize wanted = inspector_->sizeHint();
    const int columnWidth = std::min(std::max(int(Theme::Workshop::labelColumnWidth), wanted.width()), width());
    inspector_->setGeometry(width() - columnWidth, 0, columnWidth, std::min(wanted.height(), height()));
}

bool WorkshopSpectralSelection::eventFilter(QObject* watched, QEvent* event)
{
    // A longer value text widens the inspector once its layout has caught up.
    if (watched == inspector_ && event->type() == QEvent::LayoutRequest && inspector_->isVisible())
        placeInspector();
    return QWidget::eventFilter(watched, event);
}

void WorkshopSpectralSelection::setGroupGain(double dB)
{
    QList<AudioSpectralRegion> group;
    for (AudioSpectralRegion region : regions_) {
        if (region.groupKey() != selected_)
            continue;
        region.gainDB = dB;
        group.append(region);
    }
    if (!group.isEmpty())
        change_(group);
}

void WorkshopSpectralSelection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncInspector();
}

void WorkshopSpectralSelection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const SpectralSelectionGeometry view = geometry();
    const auto outline = [&](const QRectF& rect, const QColor& colour) {
        painter.fillRect(rect, Theme::Editor::accentTint);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    };
    for (const AudioSpectralRegion& region : regions_) {
        const QColor colour = region.groupKey() == selected_ ? Theme::Editor::accentLight : Theme::success;
        for (const QRectF& rect : view.rects(region, timing_))
            outline(rect, colour);
    }
    if (drag_)
        outline(*drag_, Theme::Editor::accentLight);
}

void WorkshopSpectralSelection::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragStart_ = event->position();
}

void WorkshopSpectralSelection::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragStart_)
        return;
    drag_ = QRectF(*dragStart_, event->position()).normalized();
    update();
}

void WorkshopSpectralSelection::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragStart_)
        return QWidget::mouseReleaseEvent(event);
    const SpectralSelectionGeometry::DragResult result =
        geometry().endDrag(regions_, timing_, *dragStart_, event->position());
    dragStart_.reset();
    drag_.reset();
    select(result.selected);
    if (!result.change.isEmpty())
        change_(result.change);
}

} // namespace vido

#include "moc_WorkshopSpectralSelection.cpp"
