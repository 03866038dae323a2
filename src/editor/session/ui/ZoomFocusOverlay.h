#pragma once

#include "model/types/ZoomSegment.h"

#include <QWidget>

namespace vido {

class EditorSession;

// The dashed frame and tag the stage draws over the paused preview where
// the selected zoom's target sits now. Takes no input; redraws when the
// playhead, the project, the camera or the previewed aspect changes.
class ZoomFocusOverlay final : public QWidget {
    Q_OBJECT
public:
    ZoomFocusOverlay(EditorSession& editor, ZoomSegment zoom, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditorSession& editor_;
    ZoomSegment zoom_;
};

} // namespace vido
