#include "editor/window/PlacementOverlay.h"

#include "base/Background.h"
#include "editor/window/PreviewGeometry.h"
#include "platform/media/FrameGrabber.h"
#include "render/effects/MovingCover.h"
#include "render/raster/QImageConversion.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace vido {

namespace {

constexpr int stillBox = 1600;

std::optional<CoverRegion> findCover(const EditingProject& project, const Uuid& id)
{
    if (project.covers)
        for (const CoverRegion& cover : *project.covers)
            if (cover.id == id)
                return cover;
    return std::nullopt;
}

} // namespace

PlacementOverlay::PlacementOverlay(EditorSession& session, Placement mode, const media::FrameGrabber& grabber,
                                   QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , mode_(mode)
    , grabber_(grabber)
{
    setObjectName(QStringLiteral("placementOverlay"));
    session_.onPlacementSelectionChanged(this, [this] { update(); });
    session_.onProjectChanged(this, [this] { update(); });
    loadKeyframeStill();
}

void PlacementOverlay::setMode(const Placement& mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    dragStart_.reset();
    loadKeyframeStill();
    update();
}

QRectF PlacementOverlay::videoRect() const
{
    return PreviewGeometry::videoRect(PreviewZoom::Fit, session_.videoSize(), QSizeF(size()), 1);
}

bool PlacementOverlay::dragsIgnored() const
{
    return mode_.kind == Placement::Kind::coverKeyframe && still_.isNull();
}

void PlacementOverlay::loadKeyframeStill()
{
    const quint64 generation = ++generation_;
    if (mode_.kind != Placement::Kind::coverKeyframe)
        return;
    const std::optional<QString> movie = session_.url();
    if (!movie)
        return;
    still_ = QImage();
    update();
    const media::FrameGrabber::Request request{mode_.time, 0, QSize(stillBox, stillBox), 0};
    const media::FrameGrabber& grabber = grabber_;
    inBackground(
        [&grabber, path = *movie, request]() -> QImage {
            try {
                const Image image = grabber.image(path, request);
                return image.isNull() ? QImage() : toQImage(image.view());
            } catch (...) {
                // No still: the overlay stays without one and ignores drags.
                return QImage();
            }
        },
        this, [this, generation](const QImage& still) {
            if (generation != generation_)
                return;
            still_ = still;
            update();
            emit stillLoaded();
        });
}

void PlacementOverlay::paintEvent(QPaintEvent*)
{
    const QRectF video = videoRect();
    if (video.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(video, QColor(0, 0, 0, int(255 * 0.06)));
    if (!still_.isNull())
        painter.drawImage(video, still_);
    const auto place = [&video](const QRectF& normalized) {
        return QRectF(video.x() + video.width() * normalized.x(), video.y() + video.height() * normalized.y(),
                      video.width() * normalized.width(), video.height() * normalized.height());
    };
    // Outlines lie inside their edge.
    const auto inside = [](const QRectF& r) { return r.adjusted(1, 1, -1, -1); };
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<QRectF> selection = session_.placementSelection();
    if (mode_.kind == Placement::Kind::coverKeyframe && !selection) {
        if (const std::optional<CoverRegion> cover = findCover(session_.project(), mode_.coverID)) {
            QPen dashed(Theme::accent, 2);
            dashed.setDashPattern({5.0 / 2, 3.0 / 2});
            painter.setPen(dashed);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(inside(place(MovingCover(*cover).rect(mode_.time).rect)));
        }
    }
    if (selection && mode_.isCover()) {
        QColor fill = Theme::accent;
        fill.setAlphaF(0.24f);
        painter.setPen(QPen(Theme::accent, 2));
        painter.setBrush(fill);
        painter.drawRect(inside(place(*selection)));
    }
}

void PlacementOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragStart_ = event->position() - videoRect().topLeft();
    mouseMoveEvent(event);
}

void PlacementOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragStart_ || dragsIgnored())
        return;
    const QRectF video = videoRect();
    const QPointF at = event->position() - video.topLeft();
    session_.setPlacementSelection(PreviewGeometry::normalizedRect(*dragStart_, at, QRectF(QPointF(), video.size())));
}

void PlacementOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragStart_)
        return;
    const QPointF start = *dragStart_;
    dragStart_.reset();
    const QRectF video = videoRect();
    if (dragsIgnored() || video.isEmpty())
        return;
    const QPointF end = event->position() - video.topLeft();
    const QPointF anchor = mode_.isCover() ? start : end;
    const QRectF rect = PreviewGeometry::normalizedRect(anchor, end, QRectF(QPointF(), video.size()));
    emit placed(rect);
    session_.setPlacementSelection(std::nullopt);
}

// Taken here, so the stage's double-click never sees it.
void PlacementOverlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

} // namespace vido

#include "moc_PlacementOverlay.cpp"
