#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace vido::speech {

// One stretch of listening: audio goes in as it is taken, texts come out
// as the speaker goes on.
class SpeechStream {
public:
    // The whole text of the current utterance so far (lower-case words split
    // by spaces) and whether the utterance has ended. Partial texts of one
    // utterance repeat and extend or correct the one before.
    using Heard = std::function<void(const QString& text, bool isFinal)>;

    virtual ~SpeechStream() = default;
    // 16 kHz mono. `heard` is called from within, on the caller's thread.
    virtual void feed(std::span<const int16_t> samples) = 0;
    // Closes an utterance still open with its final text.
    virtual void finish() = 0;
};

// Speech to text while it is spoken, on this computer.
class StreamingRecognizer {
public:
    virtual ~StreamingRecognizer() = default;
    // Whether a model for the language identifier ("en-US", "de") is installed.
    virtual bool available(const QString& language) const = 0;
    // A stream that expects the words of `script` above all others. Throws
    // Error when the model cannot be loaded.
    virtual std::unique_ptr<SpeechStream> open(const QString& language, const QString& script,
                                               SpeechStream::Heard heard) = 0;
};

} // namespace vido::speech
