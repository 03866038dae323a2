#pragma once

#include "editor/session/ZoomFacet.h"
#include "model/types/ZoomSegment.h"

#include <QWidget>

namespace vido {

// The dashed frame and tag the stage draws over the paused preview where
// the selected zoom's target sits now. Takes no input; redraws when the
// playhead, the project, the camera or the previewed aspect changes.
class ZoomFocusOverlay final : public QWidget {
    Q_OBJECT
public:
    ZoomFocusOverlay(ZoomFacet editor, ZoomSegment zoom, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZoomFacet editor_;
    ZoomSegment zoom_;
};

} // namespace vido
