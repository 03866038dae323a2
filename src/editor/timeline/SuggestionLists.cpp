#include "editor/timeline/SuggestionLists.h"

#include "audio/engine/types/AudioOverview.h"
#include "input/TypingAnalysis.h"
#include "model/EditingProject.h"

#include <algorithm>

namespace vido::SuggestionLists {

namespace {

constexpr double minimumPassage = 4;
constexpr double typingRate = 3;

} // namespace

QList<FillerSuggestion> openFillers(const QList<FillerSuggestion>& fillers,
                                    const std::function<bool(const CutRange&)>& isCut)
{
    QList<FillerSuggestion> open;
    for (const FillerSuggestion& filler : fillers)
        if (!isCut(CutRange{Uuid::create(), filler.span.start, filler.span.end}))
            open.append(filler);
    return open;
}

TaskKey taskKey(const std::optional<QString>& file, const EditingProject& project, double outPoint,
                const std::optional<AudioOverview>& overview, bool speechLimit)
{
    return {file,
            project.input ? project.input->events.size() : 0,
            project.speed.value_or(QList<SpeedSection>{}),
            project.cuts.value_or(QList<CutRange>{}),
            project.inPoint,
            outPoint,
            project.transcript ? project.transcript->size() : 0,
            overview ? overview->activity.size() : 0,
            speechLimit};
}

TypingInputs typingInputs(const EditingProject& project, const std::optional<AudioOverview>& overview,
                          bool speechLimit, const QList<std::pair<double, double>>& exportRanges)
{
    TypingInputs inputs{project.input, {}, speechLimit, project.speed.value_or(QList<SpeedSection>{}), exportRanges};
    for (const TranscriptWord& word : project.transcript.value_or(QList<TranscriptWord>{}))
        inputs.speech.append(word.span);
    if (overview)
        inputs.speech.append(overview->activity);
    return inputs;
}

QList<SpeedSection> typingPassages(const TypingInputs& inputs)
{
    QList<SpeedSection> passages;
    for (const SpeedSection& section : TypingAnalysis::speedSuggestions(inputs.input, inputs.speech, inputs.speechLimit,
                                                                        inputs.speed, minimumPassage, typingRate)) {
        const bool inside = std::any_of(inputs.exportRanges.cbegin(), inputs.exportRanges.cend(), [&](const auto& range) {
            return section.start >= range.first && section.end <= range.second;
        });
        if (inside)
            passages.append(section);
    }
    return passages;
}

} // namespace vido::SuggestionLists
