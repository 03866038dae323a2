#include "annotations/ui/AnnotationCanvas.h"

#include "annotations/session/AnnotationPreview.h"
#include "annotations/session/AnnotationSession.h"
#include "annotations/ui/AnnotationHandle.h"
#include "camera/session/CameraFacet.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace vido {

namespace {

// Its press adds a fixed annotation of the chosen tool, for those who
// cannot drag.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(AnnotationCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Canvas)
    {
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<AnnotationCanvas*>(widget())->addDefaultAnnotation();
    }
};

QAccessibleInterface* canvasAccessible(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<AnnotationCanvas*>(object))
        return new CanvasAccessible(canvas);
    return nullptr;
}

} // namespace

AnnotationCanvas::AnnotationCanvas(AnnotationFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    static const bool accessible = [] {
        QAccessible::installFactory(canvasAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("annotationCanvas"));
    setAccessibleName(tr("Anmerkung zeichnen"));
    setCursor(Qt::CrossCursor);

    handles_[move] = new AnnotationHandle(QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"),
                                          tr("Anmerkung verschieben"), this);
    handles_[start] = new AnnotationHandle(QStringLiteral("circle.fill"), tr("Anmerkungsanfang bewegen"), this);
    handles_[end] = new AnnotationHandle(QStringLiteral("circle.fill"), tr("Anmerkungsende bewegen"), this);
    handles_[rotate] = new AnnotationHandle(QStringLiteral("rotate.right"), tr("Anmerkung drehen"), this);
    for (const Handle which : {move, start, end, rotate}) {
        handles_[which]->hide();
        handles_[which]->setDrag([this, which](const QPointF& from, const QPointF& to) { handleDrag(which, from, to); },
                                 [this] { endHandleDrag(); });
    }

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &AnnotationFacet::onProjectChanged,
                               &AnnotationFacet::onSelectedAnnotationIDsChanged, &AnnotationFacet::onPlayingChanged,
                               &AnnotationFacet::onVideoSizeChanged, &AnnotationFacet::onAnnotationToolChanged);
    CameraFacet(session_).onCameraAvailableChanged(this, schedule);
    // The zoom pose and camera layout follow the playhead; while playing no
    // handles show, so the playhead's 60 moves a second are not followed.
    session_.onPositionChanged(this, [this] {
        if (!session_.playing())
            scheduler_.schedule();
    });
    session_.onAnnotationToolChanged(this, [this] { eraseDraft(); });
    sync();
}

AnnotationCanvas::~AnnotationCanvas()
{
    // The handles outlive this part of the object: end their drags now.
    for (AnnotationHandle* handle : handles_) {
        handle->cancel();
        handle->setDrag({}, {});
    }
}

void AnnotationCanvas::sync()
{
    scheduler_.clear();
    const AnnotationPreview preview = annotationPreview(session_);
    const QSizeF size = this->size();
    const std::optional<Annotation::Kind> tool = session_.annotationTool();
    std::optional<AnnotationProjection> toolProjection;
    if (tool)
        toolProjection = annotationProjection(anchorForNewAnnotation(*tool), size, preview.placement);
    const std::optional<Annotation> selected = selectedAnnotation(session_);
    std::optional<AnnotationProjection> selectedProjection;
    if (!toolProjection && selected)
        selectedProjection = annotationProjection(selected->anchor, size, preview.placement);

    mode_ = annotationCanvasMode(toolProjection.has_value(), session_.playing(), selectedProjection.has_value());
    drawing_ = mode_ == AnnotationCanvasMode::drawing ? tool : std::nullopt;
    projection_ = mode_ == AnnotationCanvasMode::drawing ? toolProjection : selectedProjection;

    std::optional<AnnotationHandlePlaces> places;
    if (mode_ == AnnotationCanvasMode::editing)
        places = annotationHandlePlaces(*selected, *projection_);
    const auto place = [&](Handle which, const std::optional<QPointF>& at) {
        if (at)
            handles_[which]->placeAt(*at);
        handles_[which]->setVisible(at.has_value());
    };
    place(move, places ? std::optional(places->move) : std::nullopt);
    place(start, places ? places->start : std::nullopt);
    place(end, places ? places->end : std::nullopt);
    place(rotate, places ? std::optional(places->rotate) : std::nullopt);

    // Only the surface while drawing and the handles while editing take the pointer.
    if (mode_ == AnnotationCanvasMode::drawing) {
        clearMask();
    } else {
        QRegion region;
        for (AnnotationHandle* handle : handles_)
            if (handle->isVisible())
                region += handle->geometry();
        setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
    }
    update();
}

void AnnotationCanvas::addDefaultAnnotation()
{
    if (const std::optional<Annotation::Kind> tool = session_.annotationTool())
        addAnnotation(session_, *tool, {AnnotationPoint::clamped(0.35, 0.35), AnnotationPoint::clamped(0.65, 0.55)});
}

void AnnotationCanvas::paintEvent(QPaintEvent*)
{
    if (!drawing_ || draft_.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::onAccent, Theme::Editor::overlayLineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(draftPath(*drawing_, draft_));
}

void AnnotationCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scheduler_.schedule();
}

void AnnotationCanvas::mousePressEvent(QMouseEvent* event)
{
    if (mode_ != AnnotationCanvasMode::drawing || event->button() != Qt::LeftButton)
        return;
    dragStart_ = event->position();
    draft_ = draftAfterMove(*drawing_, {}, *dragStart_, *dragStart_);
    update();
}

void AnnotationCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragStart_ || !drawing_)
        return;
    draft_ = draftAfterMove(*drawing_, draft_, *dragStart_, event->position());
    update();
}

void AnnotationCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragStart_)
        return;
    const QPointF from = *dragStart_;
    const QList<QPointF> draft = draft_;
    eraseDraft();
    if (!drawing_ || !projection_)
        return;
    const QList<AnnotationPoint> points = drawnPoints(*drawing_, draft, from, event->position(), *projection_);
    if (!points.isEmpty())
        addAnnotation(session_, *drawing_, points);
}

void AnnotationCanvas::eraseDraft()
{
    dragStart_.reset();
    if (draft_.isEmpty())
        return;
    draft_.clear();
    // Now, while the canvas is unmasked: the picture beneath repaints only
    // where its frame changes, and a pending update would be clipped to the
    // handles' mask the next sync sets, leaving the outline on the stage.
    repaint();
}

void AnnotationCanvas::handleDrag(Handle which, const QPointF& from, const QPointF& to)
{
    if (!handleGesture_) {
        handleGesture_ = true;
        handleStart_ = selectedAnnotation(session_);
        handleProjection_ = projection_;
        session_.setEffectGestureActive(true);
    }
    if (!handleStart_ || !handleProjection_)
        return;
    const Annotation& s = *handleStart_;
    const AnnotationProjection& p = *handleProjection_;
    std::function<void(Annotation&)> change;
    switch (which) {
    case move: change = [points = movedPoints(s, p, from, to)](Annotation& a) { a.points = points; }; break;
    case start:
    case end: {
        const qsizetype index = which == start ? 0 : s.points.size() - 1;
        change = [points = endPointMoved(s, rotatedProjection(s, p), index, to)](Annotation& a) { a.points = points; };
        break;
    }
    case rotate: change = [turned = rotatedBy(s, to.x() - from.x())](Annotation& a) { a.rotation = turned; }; break;
    }
    updateAnnotations(session_, {s.id}, change);
}

void AnnotationCanvas::endHandleDrag()
{
    if (!handleGesture_)
        return;
    handleGesture_ = false;
    handleStart_.reset();
    handleProjection_.reset();
    session_.setEffectGestureActive(false);
}

} // namespace vido

#include "moc_AnnotationCanvas.cpp"
