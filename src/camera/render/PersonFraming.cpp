#include "camera/render/PersonFraming.h"

#include "camera/types/CameraMaskCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vido {

namespace {

constexpr int threshold = 151;
constexpr int gridDivisor = 110;
constexpr double stiffness = 13;
// e^(−13 × 0.12): what is left of an edge's distance after one interval.
constexpr double decay = 0.21013607120076472;

// One edge of the smoothed box and its speed.
struct Edge {
    double value = 0;
    double velocity = 0;

    // One exact step of a critically damped spring towards `target`.
    void step(double target)
    {
        const double a = (value - target) * stiffness + velocity;
        value = target + (value - target + a * PersonFraming::interval) * decay;
        velocity = (velocity - a * stiffness * PersonFraming::interval) * decay;
    }
};

} // namespace

QRectF lerpRect(const QRectF& a, const QRectF& b, double fraction)
{
    const auto lerp = [fraction](double x, double y) { return x + fraction * (y - x); };
    return {lerp(a.x(), b.x()), lerp(a.y(), b.y()), lerp(a.width(), b.width()), lerp(a.height(), b.height())};
}

std::optional<QRectF> PersonFraming::rasterBounds(const QByteArray& raster, int width, int height)
{
    if (width <= 0 || height <= 0 || int64_t(raster.size()) < int64_t(width) * int64_t(height))
        return std::nullopt;
    const int shorter = std::min(width, height);
    const int g = shorter < gridDivisor ? 1 : shorter / 2 / (gridDivisor / 2);
    int minX = width, maxX = -1, minY = height, maxY = -1;
    const auto* bytes = reinterpret_cast<const uint8_t*>(raster.constData());
    for (int y = 0; y < height; y += g) {
        const uint8_t* row = bytes + int64_t(y) * width;
        for (int x = 0; x < width; x += g) {
            if (row[x] < threshold)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (minX >= maxX || minY >= maxY)
        return std::nullopt;
    const int right = std::min(maxX + g, width), bottom = std::min(maxY + g, height);
    return QRectF(double(minX) / width, 1 - double(bottom) / height, double(right - minX) / width,
                  double(bottom - minY) / height);
}

PersonFraming::PersonFraming(const CameraMaskCache& cache, const CursorTiming& timing, std::stop_token stop)
{
    const double wanted = std::ceil(timing.duration() / interval);
    const qsizetype count = std::isfinite(wanted) ? qsizetype(std::clamp(wanted, 1.0, double(maxBoxes))) : 1;
    boxes_.reserve(count);

    QRectF smoothed(0, 0, 1, 1);
    Edge left{0}, bottom{0}, right{1}, top{1};
    std::optional<QRectF> raw;
    std::optional<int64_t> lastOffset;
    for (qsizetype i = 0; i < count && !stop.stop_requested(); ++i) {
        const std::optional<CameraMaskEntry> entry = cache.entry(timing.sourceTime(double(i) * interval));
        if (entry && entry->offset != lastOffset) {
            lastOffset = entry->offset;
            const std::optional<QByteArray> raster = cache.raster(*entry);
            raw = raster && int64_t(raster->size()) == int64_t(entry->width) * int64_t(entry->height)
                ? rasterBounds(*raster, entry->width, entry->height)
                : std::nullopt;
        }
        if (raw) {
            if (i == 0) {
                left.value = raw->left();
                bottom.value = raw->top(); // y up: QRectF's top is the lower edge
                right.value = raw->right();
                top.value = raw->bottom();
            } else {
                left.step(raw->left());
                bottom.step(raw->top());
                right.step(raw->right());
                top.step(raw->bottom());
            }
            // The head is never cut while the box catches up with the person.
            top.value = std::max(top.value, raw->bottom());
            smoothed = QRectF(left.value, bottom.value, right.value - left.value, top.value - bottom.value);
        }
        boxes_.append(smoothed);
    }
    if (boxes_.isEmpty())
        boxes_.append(smoothed);
}

QRectF PersonFraming::box(double outputTime) const
{
    const double x = std::isfinite(outputTime) ? std::max(outputTime, 0.0) / interval : 0;
    const qsizetype last = boxes_.size() - 1;
    const qsizetype i = x >= double(last) ? last : qsizetype(x);
    const qsizetype j = std::min(i + 1, last);
    return lerpRect(boxes_[i], boxes_[j], std::min(x - double(i), 1.0));
}

} // namespace vido
