#include "annotations/StepMarkers.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace vido {

AnnotationEdit addStepMarkers(const EditingProject& project, const CursorTiming& timing,
                              const std::optional<OutputRange>& range)
{
    InputRecording input = project.input.value_or(InputRecording{});
    QList<RecordedInputEvent> events = input.events;

    QList<RecordedClick> recorded;
    for (const RecordedInputEvent& event : events)
        if (const auto click = event.click())
            recorded.append(*click);
    for (const RecordedClick& click : project.clicks) {
        if (recorded.contains(click))
            continue;
        RecordedInputEvent press;
        press.kind = RecordedInputEvent::Kind::buttonDown;
        press.seconds = click.seconds;
        press.code = click.right.value_or(false) ? 1 : 0;
        press.x = click.x;
        press.y = click.y;
        press.id = Uuid::create();
        press.stepSuppressed = true;
        events.append(press);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const RecordedInputEvent& a, const RecordedInputEvent& b) { return a.seconds < b.seconds; });

    QSet<Uuid> bound;
    if (project.annotations)
        for (const Annotation& a : *project.annotations)
            if (a.clickID)
                bound.insert(*a.clickID);

    const Annotation::Style style = project.annotationStyle.value_or(Annotation::Style{});
    QList<Annotation> markers;
    for (RecordedInputEvent& event : events) {
        const auto click = event.click();
        if (!click)
            continue;
        const auto at = timing.outputTime(click->seconds, false);
        if (!at || !std::isfinite(*at) || (range && !(range->lower <= *at && *at < range->upper)))
            continue;
        const Uuid key = event.id.value_or(Uuid::create());
        if (bound.contains(key))
            continue;
        event.id = key;
        Annotation marker;
        marker.kind = Annotation::Kind::step;
        marker.start = *at;
        marker.duration = std::min(timing.duration() - *at, 2.0);
        marker.points = {AnnotationPoint::clamped(click->x, click->y)};
        marker.anchor = Annotation::Anchor::content;
        marker.style = style;
        marker.clickID = key;
        markers.append(marker);
    }
    if (markers.isEmpty())
        return {};

    EditingProject changed = project;
    input.events = std::move(events);
    changed.input = std::move(input);
    QSet<Uuid> ids;
    for (const Annotation& marker : markers)
        ids.insert(marker.id);
    changed.annotations = changed.annotations.value_or(QList<Annotation>{}) + markers;
    return {std::move(changed), std::move(ids), false};
}

OutputRange initialStepMarkerRange(const CursorTiming& timing, double playhead)
{
    const double at = std::isfinite(playhead) ? timing.outputTime(playhead, true).value_or(0) : 0;
    return {at, timing.duration()};
}

} // namespace vido
