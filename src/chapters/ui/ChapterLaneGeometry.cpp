#include "chapters/ui/ChapterLaneGeometry.h"

#include "model/EditingProject.h"

#include <algorithm>
#include <cmath>

namespace vido::ChapterLaneGeometry {

double flagOffset(double width, double time, double duration, double dx)
{
    const double x = std::min(std::max(width * time / duration + dx, 0.0), std::max(width - flagWidth, 0.0));
    return std::isnan(x) ? 0 : x;
}

double dragTime(double time, double duration, double dx, double width)
{
    return time + duration * dx / std::max(width, 1.0);
}

QHash<Uuid, double> wordStarts(const EditingProject& project)
{
    QHash<Uuid, double> starts;
    for (const TranscriptWord& word : project.transcript.value_or(QList<TranscriptWord>{})) {
        const auto found = starts.find(word.id);
        if (found == starts.end())
            starts.insert(word.id, word.span.start);
        else
            *found = std::min(*found, word.span.start);
    }
    return starts;
}

} // namespace vido::ChapterLaneGeometry
