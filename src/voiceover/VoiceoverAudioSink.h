#pragma once

#include "audio/engine/dsp/AudioFile.h"
#include "model/types/TranscriptWord.h"
#include "platform/tts/SpeechSynthesizer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace vido {

// The receiving side of one synthesis: writes the audio to its file as it
// arrives, counts the frames, gathers the word markers and hands the caller
// its result exactly once. Every member is guarded by `lock_`; buffers and
// markers arrive on the synthesizer's thread, the rest on the main thread.
class VoiceoverAudioSink {
public:
    struct Mark {
        qsizetype location = 0; // UTF-16 units of the text
        qsizetype length = 0;
        int64_t offset = 0; // bytes into the audio stream
    };
    struct Result {
        double duration = 0;
        QList<TranscriptWord> words{}; // seconds of the file
    };
    // The result, or what ended the synthesis.
    struct Outcome {
        std::optional<Result> result;
        std::exception_ptr failure;
    };
    using Completion = std::function<void(Outcome)>;

    VoiceoverAudioSink(QString text, QString url);

    void setCompletion(Completion completion);
    // An empty buffer ends the synthesis.
    void receive(const tts::AudioBuffer& buffer);
    void addMarkers(const QList<tts::WordMarker>& markers);
    void addSpokenRange(qsizetype location, qsizetype length);
    // True when a waiting caller was ended with `failure`.
    bool fail(std::exception_ptr failure);

private:
    // Lock held.
    Result makeResult() const;
    void complete(Outcome outcome);

    mutable std::mutex lock_;
    const QString text_;
    const QString url_;
    Completion completion_;
    std::unique_ptr<CafWriter> file_;
    int64_t frames_ = 0;
    double sampleRate_ = 0;
    int sampleBytes_ = 0;
    QList<Mark> marks_;
    QSet<std::pair<qsizetype, qsizetype>> spokenRanges_;
};

} // namespace vido
