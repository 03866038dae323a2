#pragma once

#include "editor/timeline/LaneRows.h"
#include "model/types/ZoomSegment.h"

namespace vido {

// Every zoom but the selected one, painted in tiles; it lets clicks through
// to the zoom row beneath.
class TimelineZoomStrip : public TiledRow {
public:
    explicit TimelineZoomStrip(QWidget* parent = nullptr);
    // The tiles are dropped only when one of the inputs differs; an
    // unchanged zoom list compares through its shared data at once.
    void setInputs(const QList<ZoomSegment>& segments, double duration, const std::optional<Uuid>& selected,
                   bool enabled);

protected:
    void drawTile(QPainter& painter, const QRect& tile) const override;

private:
    QList<ZoomSegment> segments_;
    double duration_ = 0;
    std::optional<Uuid> selected_;
    bool enabled_ = true;
    quint64 inputsVersion_ = 0;
};

} // namespace vido
