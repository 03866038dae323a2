#pragma once

#include "platform/speech/PocketSphinxDecoder.h"
#include "platform/speech/StreamingRecognizer.h"

#include <QStringList>

#include <memory>

namespace vido::speech {

// Live recognition on a decoder of its own, listening for a script: the
// dictionary and the language model hold only its words that the
// dictionary knows, which also makes the decoder quick to load; a script
// without any keeps the general ones. An utterance ends when the decoder
// hears the speaker pause; the next one starts on the same decoder, so
// nothing said between the two is lost.
class PocketSphinxStream final : public SpeechStream {
public:
    // Throws Error when the model cannot be loaded.
    PocketSphinxStream(const QString& modelFolder, const QString& script, Heard heard);
    ~PocketSphinxStream() override;

    void feed(std::span<const int16_t> samples) override;
    void finish() override;

    // The script's words that the dictionary in `folder` knows, lower case
    // and in order, and the dictionary's lines for them.
    struct ScriptDictionary {
        QStringList words;
        QByteArray lines;
    };
    static ScriptDictionary scriptDictionary(const QString& folder, const QString& script);

private:
    // The decoder's best text so far, fillers and variants dropped.
    QString hypothesis() const;

    std::unique_ptr<PocketSphinxDecoder> sphinx_;
    Heard heard_;
    bool inUtterance_ = false;
    QString last_;
};

} // namespace vido::speech
