#include "speech/transcription/AnalyzerTranscription.h"

#include "base/Cancelled.h"
#include "speech/transcription/TranscriptionFailure.h"

namespace vido {

QList<TranscriptWord> AnalyzerTranscription::transcribe(const TranscriptionRequest&, const TranscriptionConsent&,
                                                        const TranscriptionProgress&, std::stop_token stop)
{
    throwIfStopped(stop);
    throw TranscriptionFailure(TranscriptionFailure::Kind::unavailable);
}

} // namespace vido
