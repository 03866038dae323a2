#pragma once

#include "editor/session/SessionSpeech.h"
#include "speech/transcription/TranscriptionEngine.h"

#include <memory>

namespace vido {

// The editor session's speech recognition: `EditorSpeech` on the utility
// pool, with a fresh engine for every request.
class EditorSpeechService final : public SessionSpeech {
public:
    using EngineMaker = std::function<std::unique_ptr<TranscriptionEngine>()>;

    EditorSpeechService();
    explicit EditorSpeechService(EngineMaker makeEngine);

    QCoro::Task<QList<TranscriptWord>> transcribe(QString movie, int track, QString language, double duration,
                                                  Consent consent, Progress progress, std::stop_token stop) override;
    QString defaultLanguage() const override;

private:
    EngineMaker makeEngine_;
};

} // namespace vido
