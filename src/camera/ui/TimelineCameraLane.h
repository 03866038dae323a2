#pragma once

#include "camera/session/CameraFacet.h"
#include "camera/ui/CameraLaneLayout.h"
#include "editor/timeline/TimelineLaneView.h"
#include "ui/kit/PaintedItemsAccessibility.h"
#include "ui/kit/SyncScheduler.h"

#include <QAbstractButton>
#include <QList>
#include <memory>

class QAction;

namespace vido {

class CameraTimeline;

// The avoidance marker's menu: "Hier nicht ausweichen", "Feste Position"
// with the nine places, and for a locked marker "Sperre entfernen".
QList<QAction*> avoidanceMarkerActions(CameraFacet session, const SmartCameraPath::Marker& marker, QObject* parent);

// One layout block of the camera lane: a click
// opens the camera tab and seeks to its time.
class CameraLaneItem : public QAbstractButton {
    Q_OBJECT
public:
    CameraLaneItem(CameraFacet session, double time, QWidget* parent);
    double time() const { return time_; }

protected:
    CameraFacet session_;

private:
    double time_;
};

// The camera row: the base layout and each layout change as blocks, two
// grips around each blending change that drag its length, and the smart
// framing's avoidance markers with their menu.
class TimelineCameraLane : public TimelineLaneView {
    Q_OBJECT
public:
    explicit TimelineCameraLane(CameraFacet session, QWidget* parent = nullptr);

    void setLaneGeometry(double contentWidth, double duration, double laneHeight) override;

    const CameraLaneLayout::Lane& lane() const { return lane_; }
    QList<CameraLaneItem*> blocks() const { return blocks_; }
    QList<QWidget*> handles() const { return handles_; }
    // The painted layer of the avoidance markers, and where marker `index` of lane() is on it.
    QWidget* markerLayer() const;
    QRect markerRect(qsizetype index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Markers;
    void sync();
    // The items made anew for lane_, where their kinds or order changed.
    void rebuild();
    void place();

    CameraFacet session_;
    SyncScheduler scheduler_;
    double width_ = 1;
    double duration_ = 0.001;
    double laneHeight_ = 24;
    CameraLaneLayout::Lane lane_;
    std::shared_ptr<const CameraTimeline> timeline_; // what lane_ was laid out with
    int builtHeight_ = -1;
    QList<CameraLaneItem*> blocks_;
    QList<QWidget*> handles_;
    Markers* markers_;
};

} // namespace vido
