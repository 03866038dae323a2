#pragma once

#include "editor/session/ZoomFacet.h"
#include "editor/timeline/base/TimelineMetrics.h"
#include "model/types/ZoomSegment.h"

#include <QAbstractButton>
#include <QList>
#include <optional>

class QAction;

namespace vido {


// The selected zoom on its lane: a button that selects it, with handles at
// both edges while selected. A handle drag shows `draft` and writes the
// project once, on release.
class TimelineZoomBlock : public QAbstractButton {
    Q_OBJECT
public:
    explicit TimelineZoomBlock(ZoomFacet session, QWidget* parent = nullptr);

    // The committed zoom, the lane's points per second and its duration.
    void setZoom(const ZoomSegment& zoom, double scale, double duration);
    const ZoomSegment& zoom() const { return zoom_; }
    const std::optional<ZoomSegment>& draft() const { return draft_; }
    bool isSelected() const;

    // Writes the changed zoom back, trimming overlapping zooms of the other
    // style; nothing when the zoom is gone from the project.
    void commit(const ZoomSegment& changed);
    // +1 lengthens, −1 shortens the zoom by 0.1 s.
    void adjust(int direction);
    // "Vollbild-Zoom" and "Lupen-Zoom", parented to the block.
    QList<QAction*> styleMenu();
    QWidget* edgeHandle(bool isStart) const { return isStart ? startHandle_ : endHandle_; }

    // A handle's drag report, `translation` in points from where it began.
    void dragEdge(TimelineMetrics::ZoomEdge edge, double translation, bool ended);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void place();

    ZoomFacet session_;
    ZoomSegment zoom_;
    std::optional<ZoomSegment> draft_;
    double scale_ = 0;
    double duration_ = 0;
    QWidget* startHandle_ = nullptr;
    QWidget* endHandle_ = nullptr;
};

} // namespace vido
