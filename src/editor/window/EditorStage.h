#pragma once

#include "editor/window/EditorViewParts.h"
#include "model/types/ZoomSegment.h"
#include "ui/theme/PreviewZoom.h"
#include "ui/kit/SyncScheduler.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QScrollArea;

namespace vido {

namespace media {
class FrameGrabber;
}

class EditorPreviewSettings;
class EditorSegments;
class EditorSession;
class PlacementBar;
class PlacementOverlay;
class StageCanvas;

// The area where the preview plays: fitted or at 50, 100 or 200 % of the
// display's pixels, scrolling along the axes that overflow, with the
// editing aid of the moment over the video and the placement bar over its
// top edge. In the full-screen window it drops the platform picker, the
// zoom row, the inset and the minimum height, and shows on black.
class EditorStage : public QWidget {
    Q_OBJECT
public:
    // What lies over the video; the first that applies wins.
    enum class Overlay { none, annotationCanvas, cropFrame, zoomFocus, placement };
    struct OverlayState {
        bool placing = false;
        bool cropping = false;
        bool annotating = false; // an annotation tool is chosen or an annotation selected
        bool zoomInspector = false;
        bool zoomSelected = false;
        bool playing = false;
    };
    static Overlay overlayFor(const OverlayState& state);

    EditorStage(EditorSession& session, EditorPreviewSettings& settings, EditorViewParts parts, bool fullScreen,
                QWidget* parent = nullptr);
    // Keyframe stills from `grabber`, which outlives the stage.
    EditorStage(EditorSession& session, EditorPreviewSettings& settings, EditorViewParts parts, bool fullScreen,
                const media::FrameGrabber& grabber, QWidget* parent = nullptr);
    ~EditorStage() override;

    // Runs the pending update now.
    void sync();
    StageCanvas* canvas() const { return canvas_; }
    QScrollArea* scrollArea() const { return scroll_; }
    Overlay overlay() const { return overlay_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void placeVideo(bool recentre);
    void syncOverlay();
    void placeBar();
    void handleDoubleClick();
    QWidget* made(QPointer<QWidget>& slot, const EditorViewParts::View& factory);

    EditorSession& session_;
    EditorPreviewSettings& settings_;
    EditorViewParts parts_;
    bool fullScreen_;
    const media::FrameGrabber& grabber_;
    SyncScheduler scheduler_;

    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    StageCanvas* canvas_ = nullptr;
    EditorSegments* zoomRow_ = nullptr;
    PlacementBar* bar_ = nullptr;
    QPointer<QWidget> annotationCanvas_;
    QPointer<QWidget> cropFrame_;
    QPointer<QWidget> safeZones_;
    QPointer<QWidget> zoomFocus_;
    QPointer<PlacementOverlay> placement_;
    Overlay overlay_ = Overlay::none;
    std::optional<ZoomSegment> focusedZoom_;
    PreviewZoom placedZoom_ = PreviewZoom::Fit;
};

} // namespace vido
