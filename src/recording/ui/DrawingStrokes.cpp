#include "recording/ui/DrawingStrokes.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double headAngle = 0.52;
constexpr double minimumDuration = 0.1;

// Thresholds of the 4 × 4 ordered dither, 0 … 15.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

void drawShape(QPainter& painter, Annotation::Kind kind, const QList<AnnotationPoint>& points, uint32_t rgb,
               QSizeF size)
{
    if (points.isEmpty())
        return;
    painter.setPen(QPen(QColor::fromRgb(rgb), Theme::Annotation::strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto at = [&](const AnnotationPoint& p) { return QPointF(p.x * size.width(), p.y * size.height()); };
    const QPointF first = at(points.first());
    const QPointF last = at(points.last());
    if (kind == Annotation::Kind::rectangle) {
        painter.drawRect(QRectF(first, last).normalized());
        return;
    }
    QPainterPath path(first);
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(at(points[i]));
    if (kind == Annotation::Kind::arrow) {
        const double theta = std::atan2(last.y() - first.y(), last.x() - first.x());
        for (double side : {-headAngle, headAngle}) {
            path.moveTo(last);
            path.lineTo(last - Theme::Annotation::handleSize * QPointF(std::cos(theta + side), std::sin(theta + side)));
        }
    }
    painter.drawPath(path);
}

} // namespace

DrawingStrokes::DrawingStrokes(double duration, std::function<double()> clock)
    : duration_(duration), clock_(std::move(clock)), color_(Theme::Annotation::palette[0])
{
}

AnnotationPoint DrawingStrokes::point(QPointF position, QSizeF size)
{
    return AnnotationPoint::clamped(position.x() / std::max(size.width(), 1.0),
                                    position.y() / std::max(size.height(), 1.0));
}

void DrawingStrokes::press(AnnotationPoint point)
{
    strokeStart_ = clock_();
    points_ = {point, point};
}

QRegion DrawingStrokes::drag(AnnotationPoint point, QSize size)
{
    if (points_.size() < 2)
        return {};
    if (mode_ == Annotation::Kind::freehand) {
        if (points_.size() >= maxFreehandPoints)
            return {};
        points_.append(point);
        return footprint(mode_, points_.sliced(points_.size() - 2), size);
    }
    const QRegion before = footprint(mode_, points_, size);
    points_[1] = point;
    return before + footprint(mode_, points_, size);
}

std::optional<Annotation> DrawingStrokes::release(AnnotationPoint point)
{
    drag(point, {});
    if (!strokeStart_ || points_.size() < 2)
        return std::nullopt;
    const double now = clock_();
    Annotation stroke;
    stroke.kind = mode_;
    stroke.start = std::max(*strokeStart_, 0.0);
    stroke.duration = std::max(duration_ + std::max(now - *strokeStart_, 0.0), minimumDuration);
    stroke.points = points_;
    stroke.anchor = Annotation::Anchor::content;
    stroke.style.rgb = color_;
    stroke.style.entrance = Annotation::Animation::none;
    stroke.style.exit = Annotation::Animation::fade;
    stroke.style.transition = fadeSeconds;
    points_.clear();
    strokeStart_.reset();
    strokes_.push_back(stroke);
    serials_.push_back(nextSerial_++);
    return stroke;
}

DrawingStrokes::KeyResult DrawingStrokes::key(bool escape, const QString& text)
{
    if (escape)
        return KeyResult::close;
    const QString typed = text.toLower();
    bool number = false;
    const int index = typed.toInt(&number);
    if (number && index >= 1 && index <= int(Theme::Annotation::palette.size())) {
        color_ = Theme::Annotation::palette[size_t(index - 1)];
        return KeyResult::changed;
    }
    if (typed == QLatin1String("f"))
        mode_ = Annotation::Kind::freehand;
    else if (typed == QLatin1String("a"))
        mode_ = Annotation::Kind::arrow;
    else if (typed == QLatin1String("r"))
        mode_ = Annotation::Kind::rectangle;
    else
        return KeyResult::ignored;
    return KeyResult::changed;
}

QRegion DrawingStrokes::tick(QSize size, QRegion* dropped)
{
    QRegion gone;
    const double now = clock_();
    size_t kept = 0;
    for (size_t i = 0; i < strokes_.size(); ++i) {
        const Annotation& stroke = strokes_[i];
        if (now >= stroke.start + stroke.duration) {
            gone += footprint(stroke.kind, stroke.points, size).boundingRect();
            continue;
        }
        strokes_[kept] = std::move(strokes_[i]);
        serials_[kept++] = serials_[i];
    }
    strokes_.resize(kept);
    serials_.resize(kept);
    if (dropped)
        *dropped = gone;
    QRegion changed = gone;
    // Until its fade a stroke looks the same at every tick. Each fading one
    // adds its box: many strokes' exact footprints would make a region of
    // thousands of slivers, slower to clip to than the pixels it saves.
    for (const Annotation& stroke : strokes_)
        if (now > stroke.start + stroke.duration - fadeSeconds)
            changed += footprint(stroke.kind, stroke.points, size).boundingRect();
    return changed;
}

double DrawingStrokes::alpha(const Annotation& stroke, double now)
{
    return std::clamp((stroke.start + stroke.duration - now) / fadeSeconds, 0.0, 1.0);
}

QRegion DrawingStrokes::footprint(Annotation::Kind kind, const QList<AnnotationPoint>& points, QSize size)
{
    if (points.isEmpty())
        return {};
    // Half the pen with its round caps.
    constexpr double pen = Theme::Annotation::strokeWidth / 2 + 2;
    const auto box = [&](AnnotationPoint a, AnnotationPoint b, double margin) {
        return QRectF(QPointF(std::min(a.x, b.x) * size.width() - margin, std::min(a.y, b.y) * size.height() - margin),
                      QPointF(std::max(a.x, b.x) * size.width() + margin, std::max(a.y, b.y) * size.height() + margin))
            .toAlignedRect();
    };
    const AnnotationPoint first = points.first(), last = points.last();
    if (kind == Annotation::Kind::rectangle) {
        const AnnotationPoint across{last.x, first.y}, down{first.x, last.y};
        return QRegion(box(first, across, pen)) + box(across, last, pen) + box(down, last, pen) + box(first, down, pen);
    }
    QRegion region;
    // Runs of segments in one box each: a few dozen boxes at most.
    const qsizetype run = std::max<qsizetype>(1, (points.size() + 46) / 48);
    for (qsizetype from = 0; from == 0 || from < points.size() - 1; from += run) {
        const qsizetype to = std::min(from + run, points.size() - 1);
        QRectF span;
        for (qsizetype i = from; i <= to; ++i)
            span |= QRectF(box(points[i], points[i], pen));
        region += span.toAlignedRect();
    }
    // An arrow's head beyond its end.
    if (kind == Annotation::Kind::arrow)
        region += box(last, last, pen + Theme::Annotation::handleSize);
    return region;
}

void DrawingStrokes::render(QImage& shown, QImage& owners, const QRegion& area) const
{
    const QSizeF size = shown.size();
    const auto paint = [&](QImage& target, const std::function<uint32_t(size_t)>& rgb) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Overlapping shapes: the later one wins.
        for (const QRect& rect : area)
            painter.fillRect(rect, Qt::black);
        painter.setClipRegion(area);
        for (size_t i = 0; i < strokes_.size(); ++i)
            if (area.intersects(footprint(strokes_[i].kind, strokes_[i].points, shown.size())))
                drawShape(painter, strokes_[i].kind, strokes_[i].points, rgb(i), size);
        drawShape(painter, mode_, points_, rgb(strokes_.size()), size);
    };
    paint(shown, [&](size_t i) { return i < strokes_.size() ? strokes_[i].style.rgb : color_; });
    paint(owners, [&](size_t i) { return i < serials_.size() ? serials_[i] : nextSerial_; });
}

std::vector<uint8_t> DrawingStrokes::alphas() const
{
    std::vector<uint8_t> table(size_t(nextSerial_) + 1, 0);
    const double now = clock_();
    for (size_t i = 0; i < strokes_.size(); ++i)
        table[serials_[i]] = uint8_t(std::lround(alpha(strokes_[i], now) * 255));
    table[nextSerial_] = 255;
    return table;
}

std::vector<QRect> DrawingStrokes::shape(const QImage& owners, const std::vector<uint8_t>& alphas, QRect area)
{
    const QImage image = owners.format() == QImage::Format_RGB32 ? owners : owners.convertToFormat(QImage::Format_RGB32);
    area = area.isNull() ? image.rect() : area & image.rect();
    const auto alphaOf = [&](QRgb pixel) {
        const uint32_t number = pixel & 0xFFFFFF;
        return number < alphas.size() ? alphas[number] : 0;
    };
    std::vector<QRect> rects;
    // The runs of a row left to right, each with the rectangle it belongs to.
    struct Run {
        int left, width;
        size_t rect;
    };
    std::vector<Run> above, current;
    const int end = area.right() + 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto shows = [&](int at) {
            // Kept when alpha / 255 > (threshold + 0.5) / 16.
            return alphaOf(row[at]) * 32 > (2 * bayer[y & 3][at & 3] + 1) * 255;
        };
        current.clear();
        size_t next = 0; // the first run above not left of here
        int x = area.left();
        while (x < end) {
            // Most pixels are clear: passed over without the dither.
            while (x < end && alphaOf(row[x]) == 0)
                ++x;
            if (x == end)
                break;
            if (!shows(x)) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < end && shows(x))
                ++x;
            while (next < above.size() && above[next].left < left)
                ++next;
            if (next < above.size() && above[next].left == left && above[next].width == x - left) {
                rects[above[next].rect].setHeight(rects[above[next].rect].height() + 1);
                current.push_back(above[next]);
            } else {
                rects.emplace_back(left, y, x - left, 1);
                current.push_back({left, x - left, rects.size() - 1});
            }
        }
        std::swap(above, current);
    }
    return rects;
}

} // namespace vido
