#pragma once

#include "base/Uuid.h"
#include "model/types/SpeechSpan.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// One recognised word of the transcript, in source time.
struct TranscriptWord {
    Uuid id = Uuid::create();
    QString originalText;
    SpeechSpan span;
    std::optional<double> confidence;
    std::optional<QString> correctedText;
    std::optional<int64_t> speakerTrack;
    // The span as first recognised, kept once `span` has been adjusted.
    std::optional<SpeechSpan> recognizerSpan;

    // A word as the recogniser gives it, with a fresh id.
    static TranscriptWord recognized(QString text, SpeechSpan span, std::optional<double> confidence = {},
                                     std::optional<int64_t> speakerTrack = {});

    // The correction when there is one, even an empty one.
    const QString& text() const { return correctedText ? *correctedText : originalText; }

    bool operator==(const TranscriptWord&) const = default;

    // Also reads the older keys "text" and "span"; a missing id gets a fresh one.
    static TranscriptWord fromJson(const json::Node& node);
    // Writes the span as "sourceTime" and "duration".
    void toJson(json::Writer& writer) const;
};

} // namespace vido
