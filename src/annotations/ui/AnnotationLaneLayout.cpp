#include "annotations/ui/AnnotationLaneLayout.h"

#include "annotations/AnnotationEditing.h"
#include "ui/theme/Theme.h"

#include <cmath>

namespace vido {

namespace {

constexpr double snapDistance = 7;
constexpr double shortestDuration = 0.1;

bool usableLane(double width, double duration)
{
    return std::isfinite(width) && std::isfinite(duration) && duration > 0 && width >= 0;
}

} // namespace

QList<AnnotationLaneBlock> annotationLaneBlocks(const QList<Annotation>& resolved, const CursorTiming& timing,
                                                const QSet<Uuid>& selection, double width, double duration)
{
    QList<AnnotationLaneBlock> blocks;
    if (!usableLane(width, duration))
        return blocks;
    const double end = timing.duration();
    for (const Annotation& a : resolved) {
        const double from = timing.sourceTime(a.start);
        const double to = timing.sourceTime(std::min(a.start + a.duration, end));
        AnnotationLaneBlock block;
        block.id = a.id;
        block.title = a.number ? QStringLiteral("%1 %2").arg(title(a.kind)).arg(*a.number) : title(a.kind);
        block.hint = a.text.isEmpty() ? block.title : a.text;
        block.x = std::max(from, 0.0) * width / duration;
        block.width = std::max((to - from) * width / duration, Theme::Annotation::handleSize);
        block.selected = selection.contains(a.id);
        block.start = a.start;
        block.duration = a.duration;
        blocks.append(block);
    }
    return blocks;
}

QList<double> annotationSnapTimes(const EditingProject& project)
{
    QList<double> times;
    if (project.input)
        for (const RecordedInputEvent& event : project.input->events)
            if (const std::optional<RecordedClick> click = event.click())
                times.append(click->seconds);
    for (const RecordedClick& click : project.clicks)
        times.append(click.seconds);
    for (const ZoomSegment& zoom : project.zooms) {
        times.append(zoom.start);
        times.append(zoom.start + zoom.duration);
    }
    return times;
}

double resizedAnnotationDuration(const AnnotationResize& resize, const CursorTiming& timing,
                                 const QList<double>& snapTimes, double width, double duration)
{
    const double outputEnd = timing.duration();
    const double s = resize.start;
    if (!usableLane(width, duration) || !std::isfinite(resize.translation))
        return resize.duration;
    const double began = timing.sourceTime(std::min(s + resize.dragDuration, outputEnd));
    double x = began + duration * (resize.translation / std::max(width, 1.0));
    x = std::max(std::min(x, duration), 0.0);

    const double* nearest = nullptr;
    for (const double& t : snapTimes)
        if (!nearest || std::abs(t - x) < std::abs(*nearest - x))
            nearest = &t;
    if (nearest && std::abs(*nearest - x) * width / duration < snapDistance)
        x = *nearest;

    const double newEnd = timing.outputTime(x, true).value_or(std::min(s + resize.duration, outputEnd));
    return std::max(std::min(newEnd - s, outputEnd - s), shortestDuration);
}

double annotationMiddle(const AnnotationLaneBlock& block, const CursorTiming& timing)
{
    return timing.sourceTime(std::min(block.start + block.duration * 0.5, timing.duration()));
}

} // namespace vido
