#include "render/effects/KeyboardOverlay.h"

#include "model/EditingProject.h"
#include "render/raster/PlacedImage.h"
#include "export/types/SafeZones.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr qint64 spriteCacheCost = 0xC00000;
constexpr double safeMargin = 0.045;
constexpr double fadeOut = 0.16;
// Beyond this the sprite could not be drawn anyway.
constexpr double largestSpriteSize = 4096;

double displayTime(double timeout) { return std::isnan(timeout) ? 5 : std::clamp(timeout, 0.3, 5.0); }

double sizeFactor(double size)
{
    if (std::isnan(size) || size >= 2)
        return 2;
    return size < 0.5 ? 0.5 : size;
}

} // namespace

KeyboardOverlay::KeyboardOverlay(QList<Moment> moments, KeyboardStyle style)
    : moments_(std::move(moments))
    , style_(style)
    , sprites_(spriteCacheCost)
{
}

std::shared_ptr<const KeyboardOverlay> KeyboardOverlay::create(const EditingProject& project,
                                                               const std::optional<CursorTiming>& timing,
                                                               const QHash<QString, KeyboardPolicy::Layout>& layouts)
{
    if (!project.keyboardStyle || !project.keyboardStyle->visible || !project.input || !timing)
        return nullptr;
    QList<Moment> moments = keystrokeMoments(project, *timing, layouts);
    if (moments.isEmpty())
        return nullptr;
    return std::make_shared<const KeyboardOverlay>(std::move(moments), *project.keyboardStyle);
}

std::optional<KeyboardOverlay::Placement> KeyboardOverlay::sprite(double time, const QRectF& canvas) const
{
    const auto after = std::upper_bound(moments_.cbegin(), moments_.cend(), time + 0.000001,
                                        [](double t, const Moment& moment) { return t < moment.time; });
    if (after == moments_.cbegin())
        return std::nullopt;
    const Moment& moment = *(after - 1);
    const double age = time - moment.time;
    const double shownFor = displayTime(style_.timeout);
    if (!(age < shownFor) || moment.text.isEmpty())
        return std::nullopt;

    const QRectF safe = SafeZones::combinedInsets(canvas, safeMargin).safeRect(canvas);
    double size = std::min(canvas.width(), canvas.height()) * 0.035 * sizeFactor(style_.size);
    size = std::isnan(size) ? 12 : std::max(size, 12.0);
    if (!(size <= largestSpriteSize))
        return std::nullopt;

    const QString key = QString::number(int(size)) + (moment.chord ? QStringLiteral("|true|") : QStringLiteral("|false|")) + moment.text;
    std::shared_ptr<const Image> image;
    {
        std::lock_guard lock(cacheMutex_);
        if (const auto* cached = sprites_.object(key))
            image = *cached;
    }
    if (!image) {
        auto drawn = renderSprite(moment.text, moment.chord, size, style_.look);
        if (!drawn)
            return std::nullopt;
        image = std::make_shared<const Image>(std::move(*drawn));
        std::lock_guard lock(cacheMutex_);
        sprites_.insert(key, new std::shared_ptr<const Image>(image), qint64(image->width()) * image->height() * 4);
    }

    const double scale = std::min(safe.width() / image->width(), 1.0);
    const double w = image->width() * scale;
    const double h = image->height() * scale;
    double x = safe.center().x() - w / 2;
    if (style_.position == KeyboardStyle::Position::left)
        x = safe.left();
    else if (style_.position == KeyboardStyle::Position::right)
        x = safe.right() - w;
    const double y = style_.position == KeyboardStyle::Position::top ? safe.bottom() - h : safe.top();
    const double opacity = std::min((shownFor - age) / fadeOut, 1.0)
        * (std::isnan(style_.opacity) ? 0 : std::clamp(style_.opacity, 0.0, 1.0));
    return Placement{image, QRectF(x, y, w, h), safe, scale, opacity};
}

std::optional<QRectF> KeyboardOverlay::place(const QRectF& sprite, const QRectF& safe, const QRectF& canvas,
                                             QList<QRectF> obstacles, const std::optional<QRectF>& clearOf)
{
    if (clearOf)
        obstacles.append(*clearOf);
    QRectF result = sprite;
    const bool blocked = std::any_of(obstacles.cbegin(), obstacles.cend(),
                                     [&](const QRectF& obstacle) { return obstacle.intersects(sprite); });
    if (blocked) {
        const double w = sprite.width(), h = sprite.height();
        const double m = std::min(canvas.width(), canvas.height()) * 0.018;
        QList<double> heights{safe.top(), safe.bottom() - h};
        for (const QRectF& obstacle : obstacles)
            heights << obstacle.bottom() + m << obstacle.top() - h - m;
        std::optional<QRectF> best;
        double bestDistance = 0;
        for (double y : heights) {
            if (!(safe.top() <= y && y + h <= safe.bottom()))
                continue;
            for (double x : {sprite.left(), safe.left(), safe.right() - w}) {
                const QRectF candidate(x, y, w, h);
                if (std::any_of(obstacles.cbegin(), obstacles.cend(),
                                [&](const QRectF& obstacle) { return obstacle.intersects(candidate); }))
                    continue;
                const double distance = std::hypot(x - sprite.left(), y - sprite.top());
                if (!best || distance < bestDistance) {
                    best = candidate;
                    bestDistance = distance;
                }
            }
        }
        if (best)
            result = *best;
    }
    if (clearOf && result.intersects(*clearOf))
        return std::nullopt;
    return result;
}

std::optional<QRectF> KeyboardOverlay::frame(double time, const QRectF& canvas) const
{
    const auto placement = sprite(time, canvas);
    if (!placement)
        return std::nullopt;
    return placement->frame;
}

std::optional<QRectF> KeyboardOverlay::placedFrame(double time, const QRectF& canvas, const QList<QRectF>& obstacles,
                                                   const std::optional<QRectF>& clearOf) const
{
    const auto placement = sprite(time, canvas);
    if (!placement)
        return std::nullopt;
    return place(placement->frame, placement->safeArea, canvas, obstacles, clearOf);
}

void KeyboardOverlay::composite(ImageView image, const QList<QRectF>& obstacles, const std::optional<QRectF>& clearOf,
                                double time) const
{
    const QRectF canvas(0, 0, image.width, image.height);
    const auto placement = sprite(time, canvas);
    if (!placement || !(placement->opacity > 0))
        return;
    const auto placed = place(placement->frame, placement->safeArea, canvas, obstacles, clearOf);
    if (!placed)
        return;
    // Image space (y upwards) to rows: the sprite's top edge.
    const double left = std::round(placed->left());
    const double top = image.height - std::round(placed->top()) - placed->height();
    const PlacedImage sprite = placeImage(placement->image->view(),
                                          {placement->scale, placement->scale, left, top});
    compositeOver(sprite, image, image.rect(), placement->opacity);
}

} // namespace vido
