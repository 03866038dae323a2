#include "chapters/ChapterTimeline.h"

#include "base/TimeTolerance.h"
#include "model/EditingProject.h"
#include "render/timing/ProjectCursorTiming.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

namespace {

constexpr double minimumSpacing = 10;
constexpr double minimumDuration = 30;
constexpr qsizetype maximumChapters = 12;
constexpr qsizetype minimumChapters = 3;

// A word said more than once on the output starts its chapter at the first time.
void keepEarliest(QHash<Uuid, double>& outputOf, const Uuid& id, double output)
{
    const auto found = outputOf.find(id);
    if (found == outputOf.end())
        outputOf.insert(id, output);
    else if (output < *found)
        *found = output;
}

// Calls f(word, output time) for each transcript word on the output of
// `range`, and gives the output's length.
template <class F> double eachOutputWord(const EditingProject& project, const MediaTimeRange& range, F f)
{
    const CursorTiming timing = cursorTiming(project, range);
    if (project.transcript)
        for (const TranscriptWord& word : *project.transcript)
            if (const auto output = timing.outputTime(word.span.start, false))
                f(word, *output);
    return timing.duration();
}

// Whether a title is empty once trimmed, without making the trimmed copy.
bool isBlank(const QString& title)
{
    return std::all_of(title.cbegin(), title.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

ChapterTimeline ChapterTimeline::makeWords(const EditingProject& project, const MediaTimeRange& range)
{
    ChapterTimeline timeline;
    if (project.transcript)
        timeline.words.reserve(project.transcript->size());
    timeline.duration = eachOutputWord(project, range, [&](const TranscriptWord& word, double output) {
        timeline.words.append({word.id, word.text(), word.span.start, output});
    });
    std::stable_sort(timeline.words.begin(), timeline.words.end(),
                     [](const ChapterWord& a, const ChapterWord& b) { return a.output < b.output; });
    return timeline;
}

ChapterStarts ChapterStarts::of(const EditingProject& project, const MediaTimeRange& range)
{
    ChapterStarts starts;
    if (project.transcript)
        starts.outputOf.reserve(project.transcript->size());
    starts.duration = eachOutputWord(project, range, [&](const TranscriptWord& word, double output) {
        keepEarliest(starts.outputOf, word.id, output);
    });
    return starts;
}

QList<ResolvedChapter> ChapterTimeline::resolve(const QList<ChapterMarker>& markers) const
{
    ChapterStarts starts;
    starts.duration = duration;
    starts.outputOf.reserve(words.size());
    for (const ChapterWord& word : words)
        keepEarliest(starts.outputOf, word.id, word.output);
    return starts.resolve(markers);
}

QList<ResolvedChapter> ChapterStarts::resolve(const QList<ChapterMarker>& markers) const
{
    // The tab resolves hundreds of markers after every edit: the candidates
    // point into `markers`, and only the few kept are copied.
    struct Candidate {
        double start;
        const ChapterMarker* marker;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(markers.size());
    for (const ChapterMarker& marker : markers) {
        const auto found = outputOf.constFind(marker.wordID);
        if (found == outputOf.cend() || !(*found < duration) || isBlank(marker.title))
            continue;
        candidates.push_back({*found, &marker});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.start < b.start; });

    std::vector<Candidate> kept;
    for (const Candidate& candidate : candidates) {
        if (kept.empty()) {
            kept.push_back({0, candidate.marker});
            continue;
        }
        if (reaches(candidate.start - kept.back().start, minimumSpacing)
            && reaches(duration - candidate.start, minimumSpacing))
            kept.push_back(candidate);
        if (qsizetype(kept.size()) == maximumChapters)
            break;
    }
    if (!reaches(duration, minimumDuration) || qsizetype(kept.size()) < minimumChapters)
        return {};
    QList<ResolvedChapter> chapters;
    chapters.reserve(qsizetype(kept.size()));
    for (const Candidate& chapter : kept)
        chapters.append({*chapter.marker, chapter.start});
    return chapters;
}

QString ChapterTimeline::listText(const QList<ResolvedChapter>& chapters)
{
    QString text;
    for (const ResolvedChapter& chapter : chapters)
        text += chapter.timeLabel() + QLatin1Char(' ') + chapter.marker.title + QLatin1Char('\n');
    return text;
}

} // namespace vido
