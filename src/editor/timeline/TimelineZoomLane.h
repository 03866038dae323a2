#pragma once

#include "editor/session/ZoomFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QObject>

namespace vido {

class TimelineZoomBlock;
class TimelineZoomStrip;

// Lays the zoom strip and the selected zoom's block over a zoom row and
// keeps them in step with the session; owned by the row.
class TimelineZoomLane : public QObject {
public:
    TimelineZoomLane(ZoomFacet session, QWidget* row);

    TimelineZoomStrip* strip() const { return strip_; }
    TimelineZoomBlock* block() const { return block_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();

    ZoomFacet session_;
    QWidget* row_;
    TimelineZoomStrip* strip_;
    TimelineZoomBlock* block_;
    SyncScheduler scheduler_;
};

} // namespace vido
