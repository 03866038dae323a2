#pragma once

#include "annotations/session/AnnotationFacet.h"
#include "annotations/ui/AnnotationCanvasRules.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>
#include <array>

namespace vido {

class AnnotationHandle;

// Lies over the preview picture: with a tool chosen, a drag draws a new
// annotation of it; otherwise the selected annotation gets handles to move
// it, move its ends and rotate it. The annotations themselves are drawn by
// the preview; this view draws only the draft and the handles.
class AnnotationCanvas : public QWidget {
    Q_OBJECT
public:
    enum Handle { move, start, end, rotate };

    explicit AnnotationCanvas(AnnotationFacet session, QWidget* parent = nullptr);
    ~AnnotationCanvas() override;

    // Runs the pending update now.
    void sync();
    AnnotationCanvasMode mode() const { return mode_; }
    const QList<QPointF>& draft() const { return draft_; }
    AnnotationHandle* handle(Handle which) const { return handles_[which]; }

    // The assistive technologies' press: a fixed annotation of the tool's kind.
    void addDefaultAnnotation();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Ends a drawing drag and takes its outline off the stage.
    void eraseDraft();
    void handleDrag(Handle which, const QPointF& from, const QPointF& to);
    void endHandleDrag();

    AnnotationFacet session_;
    SyncScheduler scheduler_;
    AnnotationCanvasMode mode_ = AnnotationCanvasMode::none;
    std::optional<Annotation::Kind> drawing_;
    std::optional<AnnotationProjection> projection_;
    QList<QPointF> draft_;
    std::optional<QPointF> dragStart_;
    bool handleGesture_ = false;
    std::optional<Annotation> handleStart_;
    std::optional<AnnotationProjection> handleProjection_;
    std::array<AnnotationHandle*, 4> handles_{};
};

} // namespace vido
