#include "camera/ui/TimelineCameraLane.h"

#include "camera/session/CameraEdits.h"
#include "camera/ui/CameraTransitionHandle.h"
#include "editor/timeline/LaneRows.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

const QColor cameraColor = QColor::fromRgbF(0.25f, 0.54f, 1.0f);

class LayoutBlock : public CameraLaneItem {
public:
    LayoutBlock(CameraFacet session, const CameraLaneLayout::Block& block, QWidget* parent)
        : CameraLaneItem(session, block.time, parent)
        , radius_(block.scene ? 4 : Theme::Radius::five)
    {
        setText(block.title);
        setToolTip(block.title);
        setAccessibleName(block.scene ? tr("Kamera-Layoutwechsel") : block.title);
        setAccessibleDescription(block.title);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = cameraColor;
        fill.setAlphaF(0.27f);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
        painter.setPen(Theme::textPrimary);
        painter.setFont(Theme::TypeScale::caption.font());
        const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, std::max(width() - 4, 0));
        painter.drawText(rect(), Qt::AlignCenter, shown);
    }

private:
    double radius_;
};

} // namespace

QList<QAction*> avoidanceMarkerActions(CameraFacet session, const SmartCameraPath::Marker& marker, QObject* parent)
{
    QList<QAction*> actions;
    const double time = marker.time;
    auto* stay = new QAction(CameraLaneItem::tr("Hier nicht ausweichen"), parent);
    QObject::connect(stay, &QAction::triggered, session.guard().data(), [session, time] {
        session.setAvoidanceOverride(std::optional<CameraAnchor>(), time);
    });
    actions.append(stay);
    auto* fixed = new QAction(CameraLaneItem::tr("Feste Position"), parent);
    auto* anchors = new QMenu;
    QObject::connect(fixed, &QObject::destroyed, anchors, &QObject::deleteLater);
    for (const CameraAnchor anchor : allCases<CameraAnchor>())
        QObject::connect(anchors->addAction(title(anchor)), &QAction::triggered, session.guard().data(), [session, anchor, time] {
            session.setAvoidanceOverride(std::optional(anchor), time);
        });
    fixed->setMenu(anchors);
    actions.append(fixed);
    if (marker.locked) {
        auto* unlock = new QAction(CameraLaneItem::tr("Sperre entfernen"), parent);
        QObject::connect(unlock, &QAction::triggered, session.guard().data(), [session, time] {
            session.setAvoidanceOverride(std::nullopt, time);
        });
        actions.append(unlock);
    }
    return actions;
}

CameraLaneItem::CameraLaneItem(CameraFacet session, double time, QWidget* parent)
    : QAbstractButton(parent)
    , session_(session)
    , time_(time)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        session_.setInspector(Inspector::camera);
        session_.seek(time_);
    });
}

// The avoidance markers, painted in one layer over the blocks: hundreds of
// them would be as many widgets to move and paint on every zoom step. The
// layer's mask is the markers, so presses beside them reach the blocks.
class TimelineCameraLane::Markers final : public QWidget, public PaintedItems {
public:
    static constexpr int size = 15;

    explicit Markers(TimelineCameraLane* lane)
        : QWidget(lane)
        , lane_(lane)
    {
        installPaintedItemsAccessibility();
        // Assistive technology may have asked for the layer while it was a plain widget.
        renewAccessibleInterface(this);
        setCursor(Qt::PointingHandCursor);
    }

    QRect rectAt(qsizetype index) const
    {
        const CameraLaneLayout::Marker& marker = lane_->lane_.markers[index];
        return QRect(int(std::lround(marker.x)), (lane_->builtHeight_ - size) / 2, size, size);
    }

    void place()
    {
        QRegion region;
        for (qsizetype i = 0; i < lane_->lane_.markers.size(); ++i)
            region += rectAt(i);
        // No mask at all would take every press.
        setVisible(!region.isEmpty());
        setMask(region);
        update();
    }

    QList<Item> accessibleItems() const override
    {
        QList<Item> items;
        for (qsizetype i = 0; i < lane_->lane_.markers.size(); ++i)
            items.append({keyOf(i), QAccessible::Button, TimelineCameraLane::tr("Kamera-Ausweichstelle"), {}, rectAt(i), true});
        return items;
    }

    void pressItem(const QString& key) override
    {
        for (qsizetype i = 0; i < lane_->lane_.markers.size(); ++i)
            if (keyOf(i) == key)
                return open(i);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(std::lround(0.74 * 255))));
        const QPixmap free = symbolPixmap(QStringLiteral("arrow.left.and.right"), 9, Theme::textPrimary, devicePixelRatioF());
        const QPixmap locked = symbolPixmap(QStringLiteral("lock.fill"), 9, Theme::textPrimary, devicePixelRatioF());
        for (qsizetype i = 0; i < lane_->lane_.markers.size(); ++i) {
            const QRect box = rectAt(i);
            if (!box.intersects(event->rect()))
                continue;
            painter.drawRoundedRect(QRectF(box), 3, 3);
            painter.drawPixmap(box.adjusted(3, 3, -3, -3), lane_->lane_.markers[i].marker.locked ? locked : free);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : std::nullopt;
    }

    // A click, as on a button: released on the marker it was pressed on.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const std::optional<qsizetype> pressed = std::exchange(pressed_, std::nullopt);
        if (event->button() == Qt::LeftButton && pressed && pressed == indexAt(event->position().toPoint()))
            open(*pressed);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        const std::optional<qsizetype> index = indexAt(event->pos());
        if (!index)
            return;
        QMenu menu(this);
        menu.addActions(avoidanceMarkerActions(lane_->session_, lane_->lane_.markers[*index].marker, &menu));
        menu.exec(event->globalPos());
    }

private:
    QString keyOf(qsizetype index) const
    {
        return QStringLiteral("avoidance/") + QString::number(lane_->lane_.markers[index].marker.time, 'g', 17);
    }

    // Later markers are drawn over earlier ones.
    std::optional<qsizetype> indexAt(const QPoint& point) const
    {
        for (qsizetype i = lane_->lane_.markers.size() - 1; i >= 0; --i)
            if (rectAt(i).contains(point))
                return i;
        return std::nullopt;
    }

    void open(qsizetype index)
    {
        const double time = lane_->lane_.markers[index].marker.time;
        lane_->session_.setInspector(Inspector::camera);
        lane_->session_.seek(time);
    }

    TimelineCameraLane* lane_;
    std::optional<qsizetype> pressed_;
};

TimelineCameraLane::TimelineCameraLane(CameraFacet session, QWidget* parent)
    : TimelineLaneView(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
    , markers_(new Markers(this))
{
    setAccessibleName(tr("Kamera"));
    SessionFacet::onAnyChanged(session_, this, [this] { scheduler_.schedule(); }, &CameraFacet::onProjectChanged,
                               &CameraFacet::onAvoidanceMarkersChanged, &CameraFacet::onCameraAvailableChanged);
    sync();
}

void TimelineCameraLane::setLaneGeometry(double contentWidth, double duration, double laneHeight)
{
    width_ = contentWidth;
    duration_ = duration;
    laneHeight_ = laneHeight;
    sync();
}

QWidget* TimelineCameraLane::markerLayer() const
{
    return markers_;
}

QRect TimelineCameraLane::markerRect(qsizetype index) const
{
    return markers_->rectAt(index);
}

void TimelineCameraLane::resizeEvent(QResizeEvent*)
{
    markers_->setGeometry(rect());
}

void TimelineCameraLane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLaneBackground(painter, QRectF(rect()));
}

void TimelineCameraLane::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    std::optional<CameraLayout> base;
    if (session_.cameraAvailable() && project.camera)
        base = project.camera->layoutAt(0);
    timeline_ = session_.cameraTimeline();
    CameraLaneLayout::Lane lane = CameraLaneLayout::layout(
        sortedScenes(project.camera), base, width_, duration_, timeline_.get(),
        [&project](double seconds) { return project.playbackRate(seconds); }, session_.avoidanceMarkers());
    // A zoom step only moves the items: hundreds of markers are not made anew.
    const bool moved = int(laneHeight_) == builtHeight_ && CameraLaneLayout::sameItems(lane, lane_);
    lane_ = std::move(lane);
    if (!moved)
        rebuild();
    place();
    update();
}

void TimelineCameraLane::rebuild()
{
    // Later: the old items may be running a click or a menu that led here.
    const auto retire = [](auto& items) {
        for (QWidget* item : items) {
            item->hide();
            item->deleteLater();
        }
        items.clear();
    };
    retire(blocks_);
    retire(handles_);
    builtHeight_ = int(laneHeight_);
    for (const CameraLaneLayout::Block& block : lane_.blocks)
        blocks_.append(new LayoutBlock(session_, block, this));
    for (const CameraLaneLayout::Handle& handle : lane_.handles) {
        // The grip's values change with the width: the drag reads the lane's current ones.
        const auto resize = [this, scene = handle.scene, side = handle.side](double dx) {
            for (const CameraLaneLayout::Handle& now : lane_.handles) {
                if (now.scene != scene || now.side != side)
                    continue;
                session_.updateCameraScene(scene, std::nullopt, CameraLaneLayout::resizedLength(now, dx, timeline_.get()));
                return;
            }
        };
        handles_.append(new CameraTransitionHandle(builtHeight_, resize, this));
    }
    markers_->raise();
}

void TimelineCameraLane::place()
{
    for (qsizetype i = 0; i < blocks_.size(); ++i) {
        const CameraLaneLayout::Block& block = lane_.blocks[i];
        blocks_[i]->setGeometry(QRectF(block.x, 0, block.width, builtHeight_).toRect());
        blocks_[i]->show();
    }
    for (qsizetype i = 0; i < handles_.size(); ++i) {
        handles_[i]->move(int(std::lround(lane_.handles[i].x)), 0);
        handles_[i]->show();
    }
    markers_->place();
}

} // namespace vido

#include "moc_TimelineCameraLane.cpp"
