#pragma once

#include "input/types/InputRecording.h"
#include "model/types/CutRange.h"
#include "model/types/SpeechSpan.h"
#include "model/types/SpeedSection.h"
#include "speech/types/FillerSuggestion.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vido {
struct AudioOverview;
struct EditingProject;
}

// The suggestions popover's decisions as values: which fillers are still
// open, the total on the button, and the typing passages worth speeding up.
namespace vido::SuggestionLists {

// Without the fillers whose span lies wholly inside a cut.
QList<FillerSuggestion> openFillers(const QList<FillerSuggestion>& fillers,
                                    const std::function<bool(const CutRange&)>& isCut);

// When the typing passages must be worked out again; counts stand in for
// the large lists so that comparing stays cheap.
struct TaskKey {
    std::optional<QString> file;
    qsizetype events = 0;
    QList<SpeedSection> speed;
    QList<CutRange> cuts;
    double first = 0;
    double last = 0;
    qsizetype words = 0;
    qsizetype audio = 0;
    bool speechLimit = false;
    bool operator==(const TaskKey&) const = default;
};

TaskKey taskKey(const std::optional<QString>& file, const EditingProject& project, double outPoint,
                const std::optional<AudioOverview>& overview, bool speechLimit);

// Copies of everything the typing analysis reads, so it can run on the pool.
struct TypingInputs {
    std::optional<InputRecording> input;
    // The transcript's word spans, then the audio's speech activity.
    QList<SpeechSpan> speech;
    bool speechLimit = false;
    QList<SpeedSection> speed;
    QList<std::pair<double, double>> exportRanges;
};

TypingInputs typingInputs(const EditingProject& project, const std::optional<AudioOverview>& overview,
                          bool speechLimit, const QList<std::pair<double, double>>& exportRanges);

// Typing of at least 4 s at rate 3 (1.5 over speech, only with the limit),
// kept only where it lies wholly inside one export range.
QList<SpeedSection> typingPassages(const TypingInputs& inputs);

} // namespace vido::SuggestionLists
