#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace vido::speech {

// A word as the recogniser hears it, timed in seconds from the first sample
// it was given. Lower case, without punctuation.
struct RecognizedWord {
    QString text;
    double start = 0;
    double end = 0;
    // 0…1.
    double confidence = 0;

    bool operator==(const RecognizedWord&) const = default;
};

// The recogniser spent its whole allowance of processor time on one call.
class RecognitionTimedOut : public std::runtime_error {
public:
    RecognitionTimedOut() : std::runtime_error("recognition ran out of processor time") {}
};

// Speech to timed words on this computer. `recognize` may run on several
// threads at once.
class SpeechRecognizer {
public:
    static constexpr int sampleRate = 16000;

    virtual ~SpeechRecognizer() = default;
    // Whether a model for the language identifier ("en-US", "de") is installed.
    virtual bool available(const QString& language) const = 0;
    // The words of 16 kHz mono audio in `language`; none when nothing was
    // said. Throws Cancelled once `stop` is requested and RecognitionTimedOut
    // once the calling thread has spent `allowance` of processor time on it,
    // both checked between blocks of audio. Processor time, not the clock: on
    // a busy or one-core machine a call waiting for its turn loses nothing.
    virtual std::vector<RecognizedWord> recognize(const QString& language, std::span<const int16_t> samples,
                                                  std::stop_token stop, std::chrono::nanoseconds allowance) = 0;
};

} // namespace vido::speech
