#include "platform/speech/PocketSphinxRecognizer.h"

#include "base/Cancelled.h"
#include "platform/capture/MonotonicClock.h"
#include "platform/speech/PocketSphinxDecoder.h"
#include "platform/speech/PocketSphinxStream.h"
#include "platform/speech/UtteranceEnds.h"

#include <algorithm>

namespace vido::speech {

class PocketSphinxRecognizer::Decoder {
public:
    explicit Decoder(const QString& folder)
        : sphinx_(folder)
        , utteranceEnds_(sphinx_.config(), sphinx_.speechStartSamples())
    {
    }

    std::vector<RecognizedWord> run(std::span<const int16_t> samples, const std::stop_token& stop,
                                    std::chrono::nanoseconds allowance)
    {
        const uint64_t begun = threadCpuNanoseconds();
        ps_decoder_t* decoder = sphinx_.get();
        std::vector<RecognizedWord> words;
        // Utterances end where the detector hears speech end at its own
        // grain, so no call can carry the end of one and the start of the
        // next: the library would time the first one's words from the
        // second one's start.
        const std::vector<size_t> ends = utteranceEnds_.find(samples);
        // Every window starts as on a fresh decoder: the running cepstral
        // mean of earlier windows would change what is heard.
        sphinx_.resetMean();
        ps_start_stream(decoder); // frames count from this window's first sample
        ps_start_utt(decoder);
        bool heard = false;
        auto end = ends.begin();
        for (size_t at = 0; at < samples.size();) {
            if (stop.stop_requested() || threadCpuNanoseconds() - begun >= uint64_t(std::max<int64_t>(allowance.count(), 0))) {
                // Closed, so the decoder can serve the next window.
                ps_end_utt(decoder);
                throwIfStopped(stop);
                throw RecognitionTimedOut();
            }
            const size_t until = end != ends.end() ? *end : samples.size();
            const size_t count = std::min(feedSamples, until - at);
            ps_process_raw(decoder, samples.data() + at, count, FALSE, FALSE);
            at += count;
            heard = heard || ps_get_in_speech(decoder);
            if (end != ends.end() && at == *end) {
                ++end;
                ps_end_utt(decoder);
                collect(words);
                ps_start_utt(decoder);
                heard = false;
            }
        }
        ps_end_utt(decoder);
        if (heard)
            collect(words);
        return words;
    }

private:
    // Segment frames count from the start of the stream, across utterances.
    void collect(std::vector<RecognizedWord>& words)
    {
        ps_decoder_t* decoder = sphinx_.get();
        logmath_t* logmath = ps_get_logmath(decoder);
        for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
            const char* word = ps_seg_word(seg);
            if (!word || PocketSphinxDecoder::isFiller(word))
                continue;
            int startFrame = 0;
            int endFrame = 0;
            ps_seg_frames(seg, &startFrame, &endFrame);
            const double confidence = logmath_exp(logmath, ps_seg_prob(seg, nullptr, nullptr, nullptr));
            words.push_back({.text = PocketSphinxDecoder::withoutVariant(QString::fromUtf8(word)),
                             .start = startFrame / PocketSphinxDecoder::frameRate,
                             .end = (endFrame + 1) / PocketSphinxDecoder::frameRate,
                             .confidence = std::clamp(confidence, 0.0, 1.0)});
        }
    }

    // The library renews its running cepstral mean between calls, so the
    // length of a call changes what is heard: a second heard best of the
    // lengths tried, and stopping still waits for no more than that.
    static constexpr size_t feedSamples = 16000;

    PocketSphinxDecoder sphinx_;
    UtteranceEnds utteranceEnds_;
};

QString PocketSphinxRecognizer::defaultModelFolder() { return QStringLiteral("/usr/share/pocketsphinx/model/en-us"); }

PocketSphinxRecognizer::PocketSphinxRecognizer(QString modelFolder)
    : modelFolder_(std::move(modelFolder))
{
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() = default;

bool PocketSphinxRecognizer::available(const QString& language) const
{
    return PocketSphinxDecoder::isEnglish(language) && PocketSphinxDecoder::installed(modelFolder_);
}

std::vector<RecognizedWord> PocketSphinxRecognizer::recognize(const QString&, std::span<const int16_t> samples,
                                                              std::stop_token stop,
                                                              std::chrono::nanoseconds allowance)
{
    throwIfStopped(stop);
    std::unique_ptr<Decoder> decoder = takeDecoder();
    std::vector<RecognizedWord> words;
    try {
        words = decoder->run(samples, stop, allowance);
    } catch (...) {
        returnDecoder(std::move(decoder));
        throw;
    }
    returnDecoder(std::move(decoder));
    return words;
}

std::unique_ptr<SpeechStream> PocketSphinxRecognizer::open(const QString&, const QString& script,
                                                           SpeechStream::Heard heard)
{
    return std::make_unique<PocketSphinxStream>(modelFolder_, script, std::move(heard));
}

std::unique_ptr<PocketSphinxRecognizer::Decoder> PocketSphinxRecognizer::takeDecoder()
{
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Decoder> decoder = std::move(idle_.back());
            idle_.pop_back();
            return decoder;
        }
    }
    return std::make_unique<Decoder>(modelFolder_);
}

void PocketSphinxRecognizer::returnDecoder(std::unique_ptr<Decoder> decoder)
{
    const std::lock_guard lock(mutex_);
    idle_.push_back(std::move(decoder));
}

} // namespace vido::speech
