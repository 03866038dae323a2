#include "editor/timeline/LaneDrawings.h"

#include "model/EditingProject.h"

#include <algorithm>
#include <cmath>

namespace vido::LaneDrawings {

namespace {

constexpr int32_t exactTimescale = 60000;

Band band(double start, double end, double contentWidth, double duration, double minimumWidth)
{
    return {contentWidth * start / duration, std::max(contentWidth * (end - start) / duration, minimumWidth)};
}

} // namespace

QList<Band> exportBands(const EditingProject& project, double outPoint, double contentWidth, double duration)
{
    QList<Band> bands;
    if (!(duration > 0))
        return bands;
    const auto range = MediaTimeRange::fromSeconds(project.inPoint, outPoint, exactTimescale);
    for (const MediaTimeRange& kept : project.keptRanges(range))
        bands.append(band(kept.start.seconds(), kept.end().seconds(), contentWidth, duration, 0));
    return bands;
}

QList<Label> speedLabels(const EditingProject& project, double contentWidth, double duration)
{
    QList<Label> labels;
    if (!(duration > 0))
        return labels;
    for (const SpeedSection& section : project.speed.value_or(QList<SpeedSection>{}))
        if (section.label)
            labels.append({band(section.start, section.end, contentWidth, duration, 1), *section.label});
    return labels;
}

QList<double> splitMarks(const EditingProject& project, double contentWidth, double duration)
{
    QList<double> points = project.splitPoints.value_or(QList<double>{});
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    QList<double> marks;
    for (const double point : points)
        if (point > 0 && point < duration)
            marks.append(contentWidth * point / duration);
    return marks;
}

QList<Band> pauseBands(const QList<AudioOverview::Pause>& pauses, double contentWidth, double duration)
{
    QList<Band> bands;
    if (!(duration > 0))
        return bands;
    for (const AudioOverview::Pause& pause : pauses)
        bands.append(band(pause.start, pause.end, contentWidth, duration, 1));
    return bands;
}

QList<WaveColumn> waveformColumns(const QList<float>& peaks, double width, double height)
{
    QList<WaveColumn> columns;
    const qsizetype n = peaks.size();
    if (n == 0 || !(width > 0))
        return columns;
    const qsizetype count = std::clamp<qsizetype>(qsizetype(width), 1, n);
    columns.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const auto first = peaks.begin() + n * i / count;
        const auto last = peaks.begin() + n * (i + 1) / count;
        const double peak = *std::max_element(first, last);
        columns.append({width * (double(i) + 0.5) / double(count),
                        std::max((height * 0.5 - 2) * std::sqrt(std::max(peak, 0.0)), 0.5)});
    }
    return columns;
}

std::optional<Uuid> zoomAt(const QList<ZoomSegment>& zooms, double x, double contentWidth, double duration)
{
    const double t = duration * x / std::max(contentWidth, 1.0);
    for (auto zoom = zooms.rbegin(); zoom != zooms.rend(); ++zoom)
        if (zoom->start <= t && t < zoom->start + zoom->duration)
            return zoom->id;
    return std::nullopt;
}

} // namespace vido::LaneDrawings
