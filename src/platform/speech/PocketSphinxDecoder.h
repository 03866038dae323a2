#pragma once

#include <QString>

#include <pocketsphinx.h>

#include <cstddef>
#include <vector>

namespace vido::speech {

// A PocketSphinx decoder on Debian's US-English model in `folder`, with its
// dictionary and general language model unless others are named; `live` for
// speech as it is spoken. Throws Error when the model cannot be loaded.
class PocketSphinxDecoder {
public:
    static constexpr double frameRate = 100;

    explicit PocketSphinxDecoder(const QString& folder, bool live = false, const QString& dictionary = {},
                                 const QString& languageModel = {});
    ~PocketSphinxDecoder();
    PocketSphinxDecoder(const PocketSphinxDecoder&) = delete;
    PocketSphinxDecoder& operator=(const PocketSphinxDecoder&) = delete;

    ps_decoder_t* get() const { return decoder_; }
    cmd_ln_t* config() const { return config_; }
    // The running cepstral mean back to that of a fresh decoder.
    void resetMean();
    // The most samples one call may pass so that the voice detector cannot
    // end an utterance and start the next inside it: it needs this long to
    // hear speech begin. The library would time the first utterance's words
    // from the second one's start.
    size_t speechStartSamples() const;

    static bool installed(const QString& folder);
    static QString dictionaryPath(const QString& folder);
    static bool isEnglish(const QString& language);
    // Markers of silence, noise and utterance edges, not words.
    static bool isFiller(const char* word);
    // "read(2)" is the second pronunciation of "read".
    static QString withoutVariant(QString word);

private:
    cmd_ln_t* config_ = nullptr;
    ps_decoder_t* decoder_ = nullptr;
    std::vector<mfcc_t> initialMean_;
};

} // namespace vido::speech
