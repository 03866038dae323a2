#pragma once

#include "speech/transcription/TranscriptionEngine.h"

namespace vido {

// The analyzer engine, whose speech models the system would download on
// request. No such system service exists on this platform: every request
// ends as unavailable before the file is opened.
class AnalyzerTranscription final : public TranscriptionEngine {
public:
    // Whether the platform offers the analyzer: never here.
    static bool offered() { return false; }

    QList<TranscriptWord> transcribe(const TranscriptionRequest& request, const TranscriptionConsent& consent,
                                     const TranscriptionProgress& progress, std::stop_token stop) override;
};

} // namespace vido
