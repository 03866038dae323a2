#include "editor/timeline/TimelineZoomLane.h"

#include "editor/timeline/TimelineZoomBlock.h"
#include "editor/timeline/TimelineZoomStrip.h"

#include <QEvent>

namespace vido {

TimelineZoomLane::TimelineZoomLane(ZoomFacet session, QWidget* row)
    : QObject(row)
    , session_(session)
    , row_(row)
    , strip_(new TimelineZoomStrip(row))
    , block_(new TimelineZoomBlock(session, row))
    , scheduler_(this, [this] { sync(); })
{
    row_->installEventFilter(this);
    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onDurationChanged(this, schedule);
    session_.onSelectedZoomIDChanged(this, schedule);
    sync();
}

bool TimelineZoomLane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == row_ && event->type() == QEvent::Resize)
        sync();
    return false;
}

void TimelineZoomLane::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    const double duration = std::max(session_.duration(), 0.001);
    strip_->setGeometry(row_->rect());
    strip_->setInputs(project.zooms, duration, session_.selectedZoomID(), project.zoomEnabled);
    const std::optional<ZoomSegment> selected = session_.selectedZoom();
    const bool shown = selected && selected->start < duration && selected->start + selected->duration > 0;
    if (shown) {
        block_->setZoom(*selected, row_->width() / duration, duration);
        block_->raise();
    }
    block_->setVisible(shown);
}

} // namespace vido
