#pragma once

#include "platform/speech/SpeechRecognizer.h"
#include "platform/speech/StreamingRecognizer.h"

#include <memory>
#include <mutex>

namespace vido::speech {

// PocketSphinx with Debian's US-English model: English only. Each running
// recognition holds a decoder of its own; idle decoders are kept for the
// next window and freed with the recogniser. Each live stream has its own.
class PocketSphinxRecognizer final : public SpeechRecognizer, public StreamingRecognizer {
public:
    static QString defaultModelFolder();

    explicit PocketSphinxRecognizer(QString modelFolder = defaultModelFolder());
    ~PocketSphinxRecognizer() override;

    bool available(const QString& language) const override;
    std::vector<RecognizedWord> recognize(const QString& language, std::span<const int16_t> samples,
                                          std::stop_token stop, std::chrono::nanoseconds allowance) override;
    std::unique_ptr<SpeechStream> open(const QString& language, const QString& script,
                                       SpeechStream::Heard heard) override;

private:
    class Decoder;
    std::unique_ptr<Decoder> takeDecoder();
    void returnDecoder(std::unique_ptr<Decoder> decoder);

    QString modelFolder_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Decoder>> idle_;
};

} // namespace vido::speech
