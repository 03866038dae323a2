#include "chapters/ChapterTimeline.h"

#include "base/TimeTolerance.h"
#include "model/EditingProject.h"
#include "render/timing/ProjectCursorTiming.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double minimumSpacing = 10;
constexpr double minimumDuration = 30;
constexpr qsizetype maximumChapters = 12;
constexpr qsizetype minimumChapters = 3;

} // namespace

ChapterTimeline ChapterTimeline::makeWords(const EditingProject& project, const MediaTimeRange& range)
{
    const CursorTiming timing = cursorTiming(project, range);
    ChapterTimeline timeline;
    timeline.duration = timing.duration();
    if (!project.transcript)
        return timeline;
    timeline.words.reserve(project.transcript->size());
    for (const TranscriptWord& word : *project.transcript) {
        const double source = word.span.start;
        if (const auto output = timing.outputTime(source, false))
            timeline.words.append({word.id, word.text(), source, *output});
    }
    std::stable_sort(timeline.words.begin(), timeline.words.end(),
                     [](const ChapterWord& a, const ChapterWord& b) { return a.output < b.output; });
    return timeline;
}

QList<ResolvedChapter> ChapterTimeline::resolve(const QList<ChapterMarker>& markers) const
{
    QHash<Uuid, double> outputOf;
    outputOf.reserve(words.size());
    for (const ChapterWord& word : words) {
        const auto found = outputOf.find(word.id);
        if (found == outputOf.end())
            outputOf.insert(word.id, word.output);
        else if (word.output < *found)
            *found = word.output;
    }

    QList<ResolvedChapter> candidates;
    for (const ChapterMarker& marker : markers) {
        const auto found = outputOf.constFind(marker.wordID);
        if (found == outputOf.cend() || !(*found < duration) || marker.title.trimmed().isEmpty())
            continue;
        candidates.append({marker, *found});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ResolvedChapter& a, const ResolvedChapter& b) { return a.start < b.start; });

    QList<ResolvedChapter> kept;
    for (const ResolvedChapter& candidate : std::as_const(candidates)) {
        if (kept.isEmpty()) {
            kept.append({candidate.marker, 0});
            continue;
        }
        if (reaches(candidate.start - kept.last().start, minimumSpacing)
            && reaches(duration - candidate.start, minimumSpacing))
            kept.append(candidate);
        if (kept.size() == maximumChapters)
            break;
    }
    if (!reaches(duration, minimumDuration) || kept.size() < minimumChapters)
        return {};
    return kept;
}

QString ChapterTimeline::listText(const QList<ResolvedChapter>& chapters)
{
    QString text;
    for (const ResolvedChapter& chapter : chapters)
        text += chapter.timeLabel() + QLatin1Char(' ') + chapter.marker.title + QLatin1Char('\n');
    return text;
}

} // namespace vido
