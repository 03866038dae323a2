#pragma once

#include "composition/playback/types/Placement.h"
#include "editor/session/SessionFacet.h"

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace vido {

namespace media {
class FrameGrabber;
}

class EditorSession;

// Lies over the stage's video while a zoom target, a cover or a cover
// keyframe is placed: a click or drag, in the video's coordinates, writes
// the session's placement selection and reports the rectangle normalised to
// the source frame (a zoom target as a zero-sized one where the mouse went
// up). A cover keyframe is drawn over the still of its time, made on the
// thread pool; until it arrives drags are ignored.
class PlacementOverlay : public QWidget {
    Q_OBJECT
public:
    PlacementOverlay(EditorSession& session, Placement mode, const media::FrameGrabber& grabber,
                     QWidget* parent = nullptr);

    const Placement& mode() const { return mode_; }
    // A still asked for an earlier mode is dropped when it arrives.
    void setMode(const Placement& mode);
    const QImage& keyframeStill() const { return still_; }
    // The largest rectangle with the source's aspect centred in the overlay.
    QRectF videoRect() const;

signals:
    void placed(const QRectF& rect);
    // The keyframe still arrived (or could not be made).
    void stillLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void loadKeyframeStill();
    bool dragsIgnored() const;

    SessionFacet session_;
    Placement mode_;
    const media::FrameGrabber& grabber_;
    QImage still_;
    quint64 generation_ = 0;
    std::optional<QPointF> dragStart_;
};

} // namespace vido
