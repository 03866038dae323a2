#include "editor/window/EditorStage.h"

#include "annotations/session/AnnotationFacet.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ZoomFacet.h"
#include "editor/session/ui/ZoomFocusOverlay.h"
#include "editor/window/EditorPreviewSettings.h"
#include "ui/kit/EditorSegments.h"
#include "editor/window/PlacementBar.h"
#include "editor/window/PlacementOverlay.h"
#include "editor/window/PreviewGeometry.h"
#include "editor/window/StageCanvas.h"
#include "export/session/ExportFacet.h"
#include "export/types/ReelPreview.h"
#include "platform/media/FrameGrabber.h"
#include "ui/theme/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vido {

namespace {

const media::FrameGrabber& realGrabber()
{
    static const media::FFmpegFrameGrabber grabber;
    return grabber;
}

bool annotationSelected(const AnnotationFacet& session)
{
    const auto& annotations = session.project().annotations;
    if (!annotations || session.selectedAnnotationIDs().isEmpty())
        return false;
    for (const Annotation& annotation : *annotations)
        if (session.selectedAnnotationIDs().contains(annotation.id))
            return true;
    return false;
}

std::optional<VideoFramingAspect> previewedVariantAspect(const SessionFacet& session)
{
    const std::optional<ExportAspect>& aspect = ExportFacet(session).activeExportAspect();
    if (!aspect)
        return std::nullopt;
    return framingAspect(*aspect);
}

} // namespace

EditorStage::Overlay EditorStage::overlayFor(const OverlayState& state)
{
    if (!state.placing && state.annotating)
        return Overlay::annotationCanvas;
    if (state.cropping)
        return Overlay::cropFrame;
    if (!state.placing)
        return state.zoomInspector && state.zoomSelected && !state.playing ? Overlay::zoomFocus : Overlay::none;
    return Overlay::placement;
}

EditorStage::EditorStage(EditorSession& session, EditorPreviewSettings& settings, EditorViewParts parts,
                         bool fullScreen, QWidget* parent)
    : EditorStage(session, settings, std::move(parts), fullScreen, realGrabber(), parent)
{
}

EditorStage::EditorStage(EditorSession& session, EditorPreviewSettings& settings, EditorViewParts parts,
                         bool fullScreen, const media::FrameGrabber& grabber, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , settings_(settings)
    , parts_(std::move(parts))
    , fullScreen_(fullScreen)
    , grabber_(grabber)
    , scheduler_(this, [this] { sync(); })
{
    setObjectName(fullScreen ? QStringLiteral("fullScreenStage") : QStringLiteral("editorStage"));
    build();
    const auto schedule = [this] { scheduler_.schedule(); };
    for (const auto signal :
         {&EditorSessionState::urlChanged, &EditorSessionState::videoSizeChanged,
          &EditorSessionState::previewPixelsChanged, &EditorSessionState::placementChanged,
          &EditorSessionState::projectChanged,
          &EditorSessionState::playingChanged, &EditorSessionState::inspectorChanged})
        connect(&session_, signal, this, schedule);
    ExportFacet(session_).onActiveExportAspectChanged(this, schedule);
    ZoomFacet(session_).onSelectedZoomIDChanged(this, schedule);
    ExportFacet(session_).onReelPlatformChanged(this, schedule);
    SessionFacet::onAnyChanged(AnnotationFacet(session_), this, schedule, &AnnotationFacet::onAnnotationToolChanged,
                               &AnnotationFacet::onSelectedAnnotationIDsChanged);
    connect(&settings_, &EditorPreviewSettings::changed, this, schedule);
    sync();
}

EditorStage::~EditorStage() = default;

void EditorStage::build()
{
    auto* column = new QVBoxLayout(this);
    const int inset = fullScreen_ ? 0 : int(Theme::Editor::stagePadding);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(int(Theme::Space::eight));
    if (!fullScreen_) {
        setMinimumHeight(int(Theme::Editor::stageMinHeight));
        if (QWidget* picker = parts_.reelPicker ? parts_.reelPicker(session_, this) : nullptr)
            column->addWidget(picker, 0, Qt::AlignHCenter);
    }

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("stageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->installEventFilter(this);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("stageContent"));
    content_->setAutoFillBackground(false);
    canvas_ = new StageCanvas(content_);
    connect(canvas_, &StageCanvas::doubleClicked, this, &EditorStage::handleDoubleClick);
    scroll_->setWidget(content_);
    column->addWidget(scroll_, 1);

    if (!fullScreen_) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        zoomRow_ = new EditorSegments(tr("Vorschauzoom"), false);
        zoomRow_->setObjectName(QStringLiteral("previewZoomPicker"));
        QStringList titles;
        for (const PreviewZoom zoom : allPreviewZooms())
            titles.append(previewZoomTitle(zoom));
        zoomRow_->setTitles(titles);
        connect(zoomRow_, &EditorSegments::picked, this,
                [this](int index) { settings_.setZoom(allPreviewZooms()[index]); });
        row->addWidget(zoomRow_);
        column->addLayout(row);
    }

    bar_ = new PlacementBar(session_, this);
    bar_->hide();
}

void EditorStage::sync()
{
    scheduler_.clear();
    if (session_.url())
        canvas_->setPlayer(session_.player());
    if (zoomRow_)
        zoomRow_->setSelectedIndex(int(allPreviewZooms().indexOf(settings_.zoom())));
    const bool recentre = settings_.zoom() != placedZoom_;
    placedZoom_ = settings_.zoom();
    placeVideo(recentre);
    syncOverlay();

    const std::optional<Placement> placement = session_.placement();
    bar_->setVisible(placement.has_value());
    if (placement) {
        bar_->setMode(*placement);
        placeBar();
        bar_->raise();
    }
}

void EditorStage::placeVideo(bool recentre)
{
    const QSizeF cropped = session_.croppedVideoSize();
    const QSizeF pixels = PreviewGeometry::contentSize(
        session_.placement().has_value(), session_.videoSize(), session_.previewPixels(), cropped,
        ReelPreview::outputAspect(previewedVariantAspect(session_), cropped));
    const QSizeF container = scroll_->size();
    const QRectF video = PreviewGeometry::videoRect(settings_.zoom(), pixels, container, devicePixelRatioF());
    const QSize size = video.size().toSize();
    const bool horizontal = size.width() > container.width();
    const bool vertical = size.height() > container.height();
    scroll_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize viewport = scroll_->maximumViewportSize()
        - QSize(vertical ? scroll_->verticalScrollBar()->sizeHint().width() : 0,
                horizontal ? scroll_->horizontalScrollBar()->sizeHint().height() : 0);
    content_->resize(std::max(size.width(), viewport.width()), std::max(size.height(), viewport.height()));
    canvas_->setVisible(!size.isEmpty());
    canvas_->setGeometry(QRect(QPoint((content_->width() - size.width()) / 2, (content_->height() - size.height()) / 2),
                               size));
    if (recentre) {
        for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
            bar->setValue((bar->minimum() + bar->maximum()) / 2);
    }
}

QWidget* EditorStage::made(QPointer<QWidget>& slot, const EditorViewParts::View& factory)
{
    if (!slot && factory) {
        slot = factory(session_, canvas_);
        if (slot)
            canvas_->addOverlay(slot);
    }
    return slot;
}

void EditorStage::syncOverlay()
{
    const std::optional<Placement> placement = session_.placement();
    const std::optional<ZoomSegment> zoom = ZoomFacet(session_).selectedZoom();
    overlay_ = overlayFor({.placing = placement.has_value(),
                           .cropping = placement && placement->kind == Placement::Kind::crop,
                           .annotating = AnnotationFacet(session_).annotationTool().has_value() || annotationSelected(session_),
                           .zoomInspector = session_.inspector() == Inspector::zoom,
                           .zoomSelected = zoom.has_value(),
                           .playing = session_.playing()});

    if (QWidget* annotations = overlay_ == Overlay::annotationCanvas ? made(annotationCanvas_, parts_.annotationCanvas)
                                                                     : annotationCanvas_.data())
        annotations->setVisible(overlay_ == Overlay::annotationCanvas);
    if (QWidget* crop = overlay_ == Overlay::cropFrame ? made(cropFrame_, parts_.cropFrame) : cropFrame_.data())
        crop->setVisible(overlay_ == Overlay::cropFrame);

    if (overlay_ != Overlay::zoomFocus || zoom != focusedZoom_) {
        delete zoomFocus_;
        focusedZoom_.reset();
    }
    if (overlay_ == Overlay::zoomFocus && !zoomFocus_) {
        focusedZoom_ = zoom;
        zoomFocus_ = new ZoomFocusOverlay(session_, *zoom);
        zoomFocus_->setAttribute(Qt::WA_TransparentForMouseEvents);
        canvas_->addOverlay(zoomFocus_);
    }

    if (overlay_ != Overlay::placement) {
        delete placement_;
    } else if (!placement_) {
        placement_ = new PlacementOverlay(session_, *placement, grabber_);
        connect(placement_, &PlacementOverlay::placed, this, [this](const QRectF& rect) { session_.commitPlacement(rect); });
        canvas_->addOverlay(placement_);
    } else {
        placement_->setMode(*placement);
    }

    const bool reel = ExportFacet(session_).reelPlatform() && !placement
        && ReelPreview::isPortraitOutput(
            ReelPreview::outputAspect(previewedVariantAspect(session_), session_.croppedVideoSize()));
    if (QWidget* zones = reel ? made(safeZones_, parts_.safeZones) : safeZones_.data()) {
        zones->setAttribute(Qt::WA_TransparentForMouseEvents);
        zones->setVisible(reel);
    }
    // Aids that take clicks lie above the ones that only draw.
    for (QWidget* top : {safeZones_.data(), zoomFocus_.data(), annotationCanvas_.data(), cropFrame_.data(),
                         static_cast<QWidget*>(placement_.data())})
        if (top)
            top->raise();
}

void EditorStage::handleDoubleClick()
{
    if (session_.placement() || AnnotationFacet(session_).annotationTool())
        return;
    if (fullScreen_)
        settings_.exitFullScreen(true);
    else
        settings_.toggleFullScreen(window());
}

void EditorStage::placeBar()
{
    bar_->adjustSize();
    bar_->move((width() - bar_->width()) / 2, int(Theme::Editor::stagePadding));
}

void EditorStage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fullScreen_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.fillRect(rect(), Theme::Editor::stageGlow().gradient(rect()));
}

void EditorStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

bool EditorStage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_ && event->type() == QEvent::Resize)
        placeVideo(false);
    return QWidget::eventFilter(watched, event);
}

} // namespace vido

#include "moc_EditorStage.cpp"
