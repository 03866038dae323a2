#include "audio/workshop/core/SpectralSelectionGeometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double lowestFrequency = 20;
// A rubber band needs this much in both directions, a move more than this.
constexpr double leastDrag = 3;

bool hasBand(const AudioSpectralRegion& region)
{
    return std::isfinite(region.low) && std::isfinite(region.high) && region.low > 0 && region.high > 0;
}

} // namespace

bool SpectralSelectionGeometry::isUsable() const
{
    return width > 0 && height > 0 && upper - lower > 0 && topFrequency() > lowestFrequency;
}

double SpectralSelectionGeometry::x(double output) const
{
    return width * (output - lower) / (upper - lower);
}

double SpectralSelectionGeometry::y(double frequency) const
{
    const double g = frequency >= lowestFrequency ? std::log(frequency / lowestFrequency) : 0;
    return height * (1 - g / std::log(topFrequency() / lowestFrequency));
}

double SpectralSelectionGeometry::frequencyAt(double v) const
{
    const double c = std::clamp(v / height, 0.0, 1.0);
    return lowestFrequency * std::pow(topFrequency() / lowestFrequency, 1 - c);
}

double SpectralSelectionGeometry::timeAt(double u) const
{
    return lower + std::clamp(u / width, 0.0, 1.0) * (upper - lower);
}

QList<QRectF> SpectralSelectionGeometry::rects(const AudioSpectralRegion& region,
                                               const AudioWorkshopTiming& timing) const
{
    QList<QRectF> result;
    if (!isUsable() || !(region.end > region.start) || !hasBand(region))
        return result;
    const double top = std::min(y(region.low), y(region.high));
    const double bandHeight = std::abs(y(region.low) - y(region.high));
    for (const AudioWorkshopTiming::Range& range : timing.outputRanges(region.start, region.end)) {
        const double a = x(range.start);
        const double b = x(range.end);
        result.append(QRectF(std::min(a, b), top, std::abs(a - b), bandHeight));
    }
    return result;
}

std::optional<qsizetype> SpectralSelectionGeometry::hit(const QList<AudioSpectralRegion>& regions,
                                                        const AudioWorkshopTiming& timing, QPointF at) const
{
    for (qsizetype i = regions.size() - 1; i >= 0; --i) {
        for (const QRectF& rect : rects(regions[i], timing)) {
            if (at.x() >= rect.left() && at.x() < rect.right() && at.y() >= rect.top() && at.y() < rect.bottom())
                return i;
        }
    }
    return std::nullopt;
}

SpectralSelectionGeometry::DragResult SpectralSelectionGeometry::endDrag(const QList<AudioSpectralRegion>& regions,
                                                                         const AudioWorkshopTiming& timing,
                                                                         QPointF start, QPointF end) const
{
    DragResult result;
    if (!isUsable())
        return result;
    if (const std::optional<qsizetype> index = hit(regions, timing, start)) {
        const AudioSpectralRegion& grabbed = regions[*index];
        result.selected = grabbed.groupKey();
        if (QLineF(start, end).length() <= leastDrag)
            return result;
        const std::optional<double> t0 = timing.materialTime(timeAt(start.x()));
        const std::optional<double> t1 = timing.materialTime(timeAt(end.x()));
        if (!t0 || !t1)
            return result;
        QList<AudioSpectralRegion> group;
        for (const AudioSpectralRegion& region : regions) {
            if (region.groupKey() == grabbed.groupKey())
                group.append(region);
        }
        double earliest = group.front().start;
        for (const AudioSpectralRegion& region : group)
            earliest = std::min(earliest, region.start);
        const double dt = std::max(*t1 - *t0, -earliest);
        double ratio = frequencyAt(end.y()) / frequencyAt(start.y());
        ratio = std::max(ratio, lowestFrequency / grabbed.low);
        ratio = std::min(ratio, topFrequency() / grabbed.high);
        for (AudioSpectralRegion& region : group) {
            region.start += dt;
            region.end += dt;
            region.low *= ratio;
            region.high *= ratio;
        }
        result.change = group;
        return result;
    }
    const QRectF band = QRectF(start, end).normalized();
    if (band.width() < leastDrag || band.height() < leastDrag)
        return result;
    result.change = timing.spectralRegions(timeAt(band.left()), timeAt(band.right()), frequencyAt(band.bottom()),
                                           frequencyAt(band.top()));
    if (!result.change.isEmpty())
        result.selected = result.change.front().groupKey();
    return result;
}

} // namespace vido
