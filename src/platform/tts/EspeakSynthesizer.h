#pragma once

#include "platform/tts/SpeechSynthesizer.h"

#include <memory>
#include <mutex>

namespace vido::tts {

// espeak-ng: signed 16-bit mono at the voices' 22,050 Hz with word events.
// The library is process-wide, so every instance shares one worker thread
// and one utterance runs at a time. The other platform's tuned voices (mbrola)
// are not offered: their data is not installed here.
struct EspeakJob;

class EspeakSynthesizer final : public SpeechSynthesizer {
public:
    QList<Voice> voices() override;
    bool write(const Utterance& utterance, Callbacks callbacks) override;
    void stop() override;

    // The espeak-ng speed in words a minute for a rate on the 0…1 scale.
    static int wordsPerMinute(float rate);
    // The espeak-ng pitch 0…100 for a multiplier.
    static int pitchValue(float pitch);

private:
    std::mutex jobLock_; // guards job_
    std::weak_ptr<EspeakJob> job_;
};

} // namespace vido::tts
