#include "speech/session/TranscriptPart.h"

#include "audio/engine/analysis/AudioOverviewReader.h"
#include "base/Background.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/fillers/FillerWords.h"

#include <QPointer>
#include <algorithm>

namespace vido {

namespace {

// The word suggestions, then the sounds of the track between the words
// (none when its audio cannot be read), by start; off the main thread.
struct FillerDetection {
    QList<TranscriptWord> words;
    FillerLexicon lexicon;
    QString language;
    QString movie;
    int track = 0;
    double duration = 0;
    std::stop_token stop;

    QList<FillerSuggestion> operator()() const
    {
        QList<FillerSuggestion> found = FillerWords::suggestions(words, lexicon.pure, lexicon.ambiguous, language);
        try {
            const AudioOverview overview = AudioOverviewReader::loadNow(movie, track, duration, stop);
            found.append(FillerWords::audioSuggestions(overview.levels, words, overview.interval));
        } catch (const std::exception&) {
            // Unreadable audio leaves the word suggestions alone.
        }
        std::stable_sort(found.begin(), found.end(), [](const FillerSuggestion& a, const FillerSuggestion& b) {
            return a.span.start < b.span.start;
        });
        return found;
    }
};

QCoro::Task<> publishFillers(SessionFacet host, QPointer<TranscriptPart> part, SessionTask task, quint64 generation,
                             FillerDetection detection)
{
    auto detecting = inBackground(detection, BackgroundPriority::utility);
    QList<FillerSuggestion> found = co_await detecting;
    if (!part || !task.running())
        co_return;
    // Only the task the session still waits for may end the analysis; a
    // result for another document is dropped all the same.
    if (host.documentGeneration() == generation && host.url() == detection.movie)
        part->setFillerSuggestions(std::move(found));
    part->setAnalyzingFillers(false);
    part->setFillerTask({});
}

bool overlaps(const CutRange& a, const CutRange& b) { return a.start < b.end && a.end > b.start; }

} // namespace

void TranscriptPart::findFillerWords(const QString& language, int track)
{
    const std::optional<QString> movie = host_.url();
    const std::optional<QList<TranscriptWord>>& words = host_.project().transcript;
    if (!movie || !words || words->isEmpty())
        return;
    const FillerLexicon lexicon = FillerLexicon::load(language, host_.settings());
    SessionTask previous = fillerTask();
    previous.cancel();
    setAnalyzingFillers(true);
    const SessionTask task = SessionTask::start();
    setFillerTask(task);
    publishFillers(host_, QPointer<TranscriptPart>(this), task, host_.documentGeneration(),
                   FillerDetection{.words = *words,
                                   .lexicon = lexicon,
                                   .language = language,
                                   .movie = *movie,
                                   .track = track,
                                   .duration = host_.duration(),
                                   .stop = task.stop.get_token()});
}

bool TranscriptPart::removeFillers(const QList<FillerSuggestion>& suggestions)
{
    const EditingProject& current = host_.project();
    const MediaTimeRange range = host_.keptRange();
    QList<SpeechSpan> spans;
    for (const FillerSuggestion& suggestion : suggestions)
        spans.append(suggestion.span);
    const QList<CutRange> ranges = FillerWords::removalRanges(spans, range, current.cuts.value_or(QList<CutRange>()));
    if (ranges.isEmpty())
        return false;
    QList<std::pair<double, double>> pairs;
    for (const CutRange& cut : ranges)
        pairs.append({cut.start, cut.end});
    std::optional<EditingProject> edited = current.addingCuts(pairs, range);
    if (!edited) {
        setTranscriptMessage(host_.keepOneSectionText());
        return false;
    }
    QList<CutRange> marks = current.fillerCuts.value_or(QList<CutRange>());
    marks.append(ranges);
    QList<CutRange> fillerCuts;
    for (const CutRange& cut : edited->cuts.value_or(QList<CutRange>()))
        if (std::any_of(marks.begin(), marks.end(), [&](const CutRange& mark) { return overlaps(cut, mark); }))
            fillerCuts.append(cut);
    edited->fillerCuts = fillerCuts;
    host_.pause();
    host_.setProject(std::move(*edited));
    host_.refreshPreview();
    return true;
}

} // namespace vido
