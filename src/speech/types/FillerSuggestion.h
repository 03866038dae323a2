#pragma once

#include "model/types/SpeechSpan.h"

#include <QString>

namespace vido {

// A filler word (or a short sound between words) offered for removal.
struct FillerSuggestion {
    enum class Kind { pure, ambiguous, audio };

    QString text;
    SpeechSpan span;
    Kind kind = Kind::pure;

    bool operator==(const FillerSuggestion&) const = default;
};

} // namespace vido
