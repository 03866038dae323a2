#include "annotations/AnnotationResolution.h"

#include "model/EditingProject.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace vido {

QList<Annotation> resolvedAnnotations(const EditingProject& project, const std::optional<CursorTiming>& timing)
{
    if (!project.annotations || project.annotations->isEmpty())
        return {};

    // The first event with an id wins.
    QHash<Uuid, RecordedClick> clicks;
    if (project.input) {
        for (const RecordedInputEvent& event : project.input->events) {
            if (!event.id || clicks.contains(*event.id))
                continue;
            if (const auto click = event.click())
                clicks.insert(*event.id, *click);
        }
    }

    QList<Annotation> kept;
    kept.reserve(project.annotations->size());
    for (Annotation annotation : *project.annotations) {
        if (!std::isfinite(annotation.start) || !std::isfinite(annotation.duration) || !(annotation.duration > 0)
            || annotation.points.isEmpty())
            continue;
        if (annotation.clickID) {
            const auto click = clicks.constFind(*annotation.clickID);
            if (click == clicks.cend())
                continue;
            if (!timing) {
                annotation.start = click->seconds;
            } else {
                const auto output = timing->outputTime(click->seconds, false);
                if (!output)
                    continue;
                annotation.start = *output;
            }
        }
        kept.append(std::move(annotation));
    }

    std::stable_sort(kept.begin(), kept.end(), [](const Annotation& a, const Annotation& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.id.toString() < b.id.toString();
    });
    int step = 0;
    for (Annotation& annotation : kept) {
        if (annotation.kind == Annotation::Kind::step)
            annotation.number = ++step;
    }
    return kept;
}

} // namespace vido
