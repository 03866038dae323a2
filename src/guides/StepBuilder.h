#pragma once

#include "guides/types/StepDocument.h"
#include "input/KeyboardPolicy.h"
#include "input/types/InputRecording.h"

#include <QHash>
#include <QString>
#include <optional>

namespace vido::StepBuilder {

using Layouts = QHash<QString, KeyboardPolicy::Layout>;

// The step document of a take whose input recorded steps, with the keyboard
// layouts its key events name; nothing without such a recording.
std::optional<StepDocument> document(const std::optional<InputRecording>& input, StepDocument::Language language,
                                     KeyboardLayouts& source = KeyboardLayouts::real());

// Worded steps of the recording. A pure function: the same recording, language
// and layouts give the same document with the same step identities. Without
// layouts no typed text is decoded and key labels come from fixed tables.
StepDocument build(const InputRecording& input, StepDocument::Language language, const Layouts& layouts);

// Whether two targets are the same control: same application, window, role
// and name, and frames that differ by less than 4 points.
bool sameTarget(const StepTarget& a, const StepTarget& b);

} // namespace vido::StepBuilder
