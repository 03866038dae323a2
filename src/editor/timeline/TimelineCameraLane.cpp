#include "editor/timeline/TimelineCameraLane.h"

#include "editor/inspectors/settings/CameraSettings.h"
#include "editor/session/EditorSession.h"
#include "editor/timeline/CameraTransitionHandle.h"
#include "editor/timeline/LaneRows.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

const QColor cameraColor = QColor::fromRgbF(0.25f, 0.54f, 1.0f);

class LayoutBlock : public CameraLaneItem {
public:
    LayoutBlock(EditorSession& session, const CameraLaneLayout::Block& block, QWidget* parent)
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

class AvoidanceMarker : public CameraLaneItem {
public:
    AvoidanceMarker(EditorSession& session, const SmartCameraPath::Marker& marker, QWidget* parent)
        : CameraLaneItem(session, marker.time, parent)
        , marker_(marker)
    {
        setAccessibleName(tr("Kamera-Ausweichstelle"));
        setFixedSize(15, 15);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(std::lround(0.74 * 255))));
        painter.drawRoundedRect(QRectF(rect()), 3, 3);
        const QString symbol = marker_.locked ? QStringLiteral("lock.fill") : QStringLiteral("arrow.left.and.right");
        painter.drawPixmap(QRect(3, 3, 9, 9), symbolPixmap(symbol, 9, Theme::textPrimary, devicePixelRatioF()));
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu menu(this);
        menu.addActions(avoidanceMarkerActions(session_, marker_, &menu));
        menu.exec(event->globalPos());
    }

private:
    SmartCameraPath::Marker marker_;
};

} // namespace

QList<QAction*> avoidanceMarkerActions(EditorSession& session, const SmartCameraPath::Marker& marker, QObject* parent)
{
    QList<QAction*> actions;
    const double time = marker.time;
    auto* stay = new QAction(CameraLaneItem::tr("Hier nicht ausweichen"), parent);
    QObject::connect(stay, &QAction::triggered, &session, [&session, time] {
        session.setAvoidanceOverride(std::optional<CameraAnchor>(), time);
    });
    actions.append(stay);
    auto* fixed = new QAction(CameraLaneItem::tr("Feste Position"), parent);
    auto* anchors = new QMenu;
    QObject::connect(fixed, &QObject::destroyed, anchors, &QObject::deleteLater);
    for (const CameraAnchor anchor : allCases<CameraAnchor>())
        QObject::connect(anchors->addAction(title(anchor)), &QAction::triggered, &session, [&session, anchor, time] {
            session.setAvoidanceOverride(std::optional(anchor), time);
        });
    fixed->setMenu(anchors);
    actions.append(fixed);
    if (marker.locked) {
        auto* unlock = new QAction(CameraLaneItem::tr("Sperre entfernen"), parent);
        QObject::connect(unlock, &QAction::triggered, &session, [&session, time] { session.setAvoidanceOverride(std::nullopt, time); });
        actions.append(unlock);
    }
    return actions;
}

CameraLaneItem::CameraLaneItem(EditorSession& session, double time, QWidget* parent)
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

TimelineCameraLane::TimelineCameraLane(EditorSession& session, QWidget* parent)
    : TimelineLaneView(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    setAccessibleName(tr("Kamera"));
    for (const auto signal : {&EditorSessionState::projectChanged, &EditorSessionState::avoidanceMarkersChanged,
                              &EditorSessionState::cameraAvailableChanged})
        connect(&session_, signal, this, [this] { scheduler_.schedule(); });
    sync();
}

void TimelineCameraLane::setLaneGeometry(double contentWidth, double duration, double laneHeight)
{
    width_ = contentWidth;
    duration_ = duration;
    laneHeight_ = laneHeight;
    sync();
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
    const CameraTimeline* timeline = session_.cameraTimeline().get();
    lane_ = CameraLaneLayout::layout(sortedScenes(project.camera), base, width_, duration_, timeline,
                                     [&project](double seconds) { return project.playbackRate(seconds); },
                                     session_.avoidanceMarkers());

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
    retire(markers_);
    const int height = int(laneHeight_);
    for (const CameraLaneLayout::Block& block : lane_.blocks) {
        auto* item = new LayoutBlock(session_, block, this);
        item->setGeometry(QRectF(block.x, 0, block.width, height).toRect());
        item->show();
        blocks_.append(item);
    }
    for (const CameraLaneLayout::Handle& handle : lane_.handles) {
        auto* grip = new CameraTransitionHandle(
            height,
            [this, handle, timeline = session_.cameraTimeline()](double dx) {
                session_.updateCameraScene(handle.scene, std::nullopt,
                                           CameraLaneLayout::resizedLength(handle, dx, timeline.get()));
            },
            this);
        grip->move(int(std::lround(handle.x)), 0);
        grip->show();
        handles_.append(grip);
    }
    for (const CameraLaneLayout::Marker& marker : lane_.markers) {
        auto* item = new AvoidanceMarker(session_, marker.marker, this);
        item->move(int(std::lround(marker.x)), (height - item->height()) / 2);
        item->show();
        markers_.append(item);
    }
    update();
}

} // namespace vido
