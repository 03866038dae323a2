#pragma once

#include "annotations/session/AnnotationFacet.h"
#include "base/Uuid.h"
#include "editor/timeline/TimelineLaneView.h"
#include "ui/kit/SyncScheduler.h"

#include <QHash>
#include <QList>

class QAction;

namespace vido {

class AnnotationLaneBlockView;

// The "Anmerkungen" row of the timeline: a block per rendered annotation at
// its place in source time; a click selects and seeks, the end handle
// lengthens or shortens it.
class AnnotationLane : public TimelineLaneView {
    Q_OBJECT
public:
    explicit AnnotationLane(AnnotationFacet session, QWidget* parent = nullptr);

    void setLaneGeometry(double contentWidth, double duration, double laneHeight) override;
    // Runs the pending update now.
    void sync();
    QList<AnnotationLaneBlockView*> blocks() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnnotationFacet session_;
    SyncScheduler scheduler_;
    double width_ = 0;
    double duration_ = 0;
    QHash<Uuid, AnnotationLaneBlockView*> blocks_;
    QList<Uuid> order_;
};

// The context menu of a block: edit, duplicate, delete, each first selecting
// the block's annotation alone.
QList<QAction*> annotationBlockActions(AnnotationFacet session, const Uuid& id, QObject* parent);

} // namespace vido
