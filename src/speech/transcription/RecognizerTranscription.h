#pragma once

#include "platform/media/MediaProber.h"
#include "platform/speech/SpeechRecognizer.h"
#include "speech/transcription/TranscriptionEngine.h"
#include "speech/transcription/TranscriptionFailure.h"

#include <chrono>
#include <memory>

namespace vido {

// The recogniser engine: the track cut into 50 s windows that overlap by
// 2 s, recognised on up to two decoders at once and joined in window order,
// so words and progress are those of one decoder working alone.
class RecognizerTranscription final : public TranscriptionEngine {
public:
    using Failure = TranscriptionFailure;
    static constexpr double windowLength = 50;
    static constexpr double windowOverlap = 2;

    struct Options {
        std::shared_ptr<speech::SpeechRecognizer> recognizer;
        std::shared_ptr<const media::MediaProber> prober;
        // Processor time one window may take: a decoder lost in its search
        // ends, a slow or busy machine does not.
        std::chrono::nanoseconds windowAllowance = std::chrono::seconds(120);
        int decoders = 2;
    };

    // PocketSphinx and FFmpeg.
    RecognizerTranscription();
    explicit RecognizerTranscription(Options options);

    QList<TranscriptWord> transcribe(const TranscriptionRequest& request, const TranscriptionConsent& consent,
                                     const TranscriptionProgress& progress, std::stop_token stop) override;

private:
    Options options_;
};

} // namespace vido
