#include "editor/timeline/TimelineFilmstrip.h"

#include "base/Background.h"
#include "editor/timeline/FilmstripCells.h"
#include "editor/timeline/base/TimelineMetrics.h"
#include "editor/timeline/base/TimelineThumbnails.h"
#include "platform/fs/FileSystem.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace vido {

TimelineFilmstrip::TimelineFilmstrip(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TimelineFilmstrip::~TimelineFilmstrip()
{
    loading_.request_stop();
}

void TimelineFilmstrip::setMovie(const std::optional<QString>& movie, double duration)
{
    std::optional<LoadKey> key;
    if (movie) {
        key.emplace();
        key->movie = *movie;
        key->count = int(TimelineThumbnails::frameTimes(duration).size());
        FileSystem::Status status;
        if (FileSystem::real().fileStatus(*movie, status) == 0) {
            key->size = status.size;
            key->modifiedSeconds = status.modifiedSeconds;
            key->modifiedNanoseconds = status.modifiedNanoseconds;
        }
    }
    if (key == key_)
        return;
    key_ = key;
    loading_.request_stop();
    loading_ = {};
    frames_.clear();
    tiles_.clear();
    update();
    if (movie)
        load(*movie, duration, loading_.get_token());
}

QCoro::Task<> TimelineFilmstrip::load(QString movie, double duration, std::stop_token stop)
{
    const QPointer<TimelineFilmstrip> self(this);
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [movie, duration, stop] { return TimelineThumbnails::frames(movie, duration, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    std::vector<QImage> frames = co_await std::move(task);
    if (!self || stop.stop_requested())
        co_return;
    frames_ = std::move(frames);
    tiles_.clear();
    update();
    emit framesLoaded();
}

void TimelineFilmstrip::resizeEvent(QResizeEvent*)
{
    tiles_.clear();
    resized_ = true;
}

void TimelineFilmstrip::drawCells(QPainter& painter, int index) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const FilmstripCell& cell : filmstripCells(int(frames_.size()), width(), height(), index)) {
        const QImage& frame = frames_[size_t(cell.index)];
        painter.save();
        painter.setClipRect(cell.rect, Qt::IntersectClip);
        painter.drawImage(coverRect(frame.size(), cell.rect), frame);
        painter.restore();
    }
}

const QPixmap& TimelineFilmstrip::tile(int index)
{
    if (const auto found = tiles_.find(index); found != tiles_.end())
        return found->second;
    const double ratio = devicePixelRatioF();
    const double width = TimelineMetrics::tileWidthAt(index, this->width());
    QPixmap pixmap(QSize(int(std::ceil(width * ratio)), int(std::ceil(height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawCells(painter, index);
    painter.end();
    return tiles_.emplace(index, std::move(pixmap)).first->second;
}

void TimelineFilmstrip::paintEvent(QPaintEvent* event)
{
    if (frames_.empty() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    const int first = std::max(0, int(exposed.left() / TimelineMetrics::tileWidth));
    const int last = std::min(TimelineMetrics::tileCount(width()) - 1, int(exposed.right() / TimelineMetrics::tileWidth));
    // The first paint at a new width (a zoom step) draws only what is
    // exposed; tiles pay off once the width holds, as while scrolling.
    const bool direct = resized_;
    resized_ = false;
    for (int index = first; index <= last; ++index) {
        const QPointF origin(TimelineMetrics::tileOrigin(index), 0);
        if (!direct) {
            painter.drawPixmap(origin, tile(index));
            continue;
        }
        painter.save();
        painter.setClipRect(exposed);
        painter.translate(origin);
        painter.setClipRect(QRectF(0, 0, TimelineMetrics::tileWidthAt(index, width()), height()), Qt::IntersectClip);
        drawCells(painter, index);
        painter.restore();
    }
}

} // namespace vido

#include "moc_TimelineFilmstrip.cpp"
