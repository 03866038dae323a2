#pragma once

#include "guides/types/StepDocument.h"
#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>
#include <optional>
#include <stop_token>

namespace vido {

class StepLanguageModel;

namespace StepWording {

// A better sentence for a click step from the model, given what was said
// within 4 s of `time`; nothing for other steps and for an answer that drops
// the application or the control's name or is empty or too long. Blocking,
// off the main thread; throws what the model throws.
std::optional<QString> improve(const RecordedStep& step, const QList<TranscriptWord>& transcript,
                               StepDocument::Language language, const StepLanguageModel& model, double time,
                               std::stop_token stop = {});

} // namespace StepWording

} // namespace vido
