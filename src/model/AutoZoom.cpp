#include "model/AutoZoom.h"

#include "base/TimeTolerance.h"

#include <algorithm>
#include <cmath>

namespace vido::AutoZoom {

namespace {

constexpr double clusterWindow = 2;
constexpr double largestClusterSide = 0.5;
constexpr double leadIn = 0.18;
constexpr double hold = 0.85;
constexpr double shortestSegment = 1.2;
constexpr double magnificationNumerator = 0.75;
constexpr double spanMargin = 0.28;
constexpr double smallestMagnification = 1.25;
constexpr double largestMagnification = 2.5;

bool qualifies(const RecordedClick& click)
{
    const auto unit = [](double v) { return std::isfinite(v) && v >= 0 && v <= 1; };
    return std::isfinite(click.seconds) && click.seconds >= 0 && unit(click.x) && unit(click.y);
}

} // namespace

ZoomSegment clickSegment(const Cluster& cluster)
{
    const double start = std::max(cluster.firstTime - leadIn, 0.0);
    const double span = std::max(cluster.maxX - cluster.minX, cluster.maxY - cluster.minY);
    double magnification = magnificationNumerator / (span + spanMargin);
    magnification = std::min(std::max(magnification, smallestMagnification), largestMagnification);
    ZoomSegment segment;
    segment.start = start;
    segment.duration = std::max(cluster.lastTime + hold - start, shortestSegment);
    segment.x = (cluster.minX + cluster.maxX) / 2;
    segment.y = (cluster.minY + cluster.maxY) / 2;
    segment.magnification = magnification;
    segment.enabled = true;
    segment.source = QStringLiteral("click");
    return segment;
}

QList<ZoomSegment> clickSegments(const QList<RecordedClick>& clicks)
{
    QList<RecordedClick> kept;
    std::copy_if(clicks.begin(), clicks.end(), std::back_inserter(kept), qualifies);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const RecordedClick& a, const RecordedClick& b) { return a.seconds < b.seconds; });

    QList<ZoomSegment> segments;
    std::optional<Cluster> open;
    for (const RecordedClick& click : kept) {
        if (open) {
            Cluster grown = *open;
            grown.lastTime = click.seconds;
            grown.minX = std::min(grown.minX, click.x);
            grown.maxX = std::max(grown.maxX, click.x);
            grown.minY = std::min(grown.minY, click.y);
            grown.maxY = std::max(grown.maxY, click.y);
            // Within the time tolerance: 4.4 − 2.4 still counts as 2 s.
            if (within(click.seconds - open->firstTime, clusterWindow) && grown.maxX - grown.minX <= largestClusterSide
                && grown.maxY - grown.minY <= largestClusterSide) {
                open = grown;
                continue;
            }
            segments.append(clickSegment(*open));
        }
        open = Cluster{click.seconds, click.seconds, click.x, click.x, click.y, click.y};
    }
    if (open)
        segments.append(clickSegment(*open));
    return segments;
}

} // namespace vido::AutoZoom
