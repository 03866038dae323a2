#include "platform/speech/PocketSphinxRecognizer.h"

#include "base/Cancelled.h"
#include "base/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <unicode/locid.h>

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>

namespace vido::speech {

namespace {

// As the recogniser's own command line feeds a file: half a second at a time.
constexpr size_t blockSamples = SpeechRecognizer::sampleRate / 2;
constexpr double frameRate = 100;

bool isEnglish(const QString& language)
{
    return QString::fromLatin1(icu::Locale(language.toUtf8().constData()).getLanguage()) == QLatin1String("en");
}

// Markers of silence, noise and utterance edges, not words.
bool isFiller(const char* word)
{
    const QLatin1String text(word);
    return text == QLatin1String("<s>") || text == QLatin1String("</s>") || text == QLatin1String("<sil>")
        || text == QLatin1String("[NOISE]") || text == QLatin1String("[SPEECH]")
        || (text.startsWith(QLatin1String("++")) && text.endsWith(QLatin1String("++")));
}

// "read(2)" is the second pronunciation of "read".
QString withoutVariant(QString word)
{
    if (word.endsWith(QLatin1Char(')'))) {
        const qsizetype open = word.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            word.truncate(open);
    }
    return word;
}

} // namespace

class PocketSphinxRecognizer::Decoder {
public:
    explicit Decoder(const QString& folder)
    {
        const QByteArray hmm = (folder + QStringLiteral("/en-us")).toLocal8Bit();
        const QByteArray lm = (folder + QStringLiteral("/en-us.lm.bin")).toLocal8Bit();
        const QByteArray dict = (folder + QStringLiteral("/cmudict-en-us.dict")).toLocal8Bit();
        config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                              dict.constData(), "-logfn", "/dev/null", nullptr);
        decoder_ = config_ ? ps_init(config_) : nullptr;
        if (!decoder_) {
            cmd_ln_free_r(config_);
            throw Error(QCoreApplication::translate("PocketSphinxRecognizer",
                                                    "Das Sprachmodell konnte nicht geladen werden."));
        }
        if (cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct) {
            initialMean_.resize(size_t(cmn->veclen));
            cmn_live_get(cmn, initialMean_.data());
        }
    }
    ~Decoder()
    {
        ps_free(decoder_);
        cmd_ln_free_r(config_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::vector<RecognizedWord> run(std::span<const int16_t> samples, const std::stop_token& stop,
                                    std::chrono::steady_clock::time_point deadline)
    {
        std::vector<RecognizedWord> words;
        // Every window starts as on a fresh decoder: the running cepstral
        // mean of earlier windows would change what is heard.
        if (cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct; cmn && !initialMean_.empty())
            cmn_live_set(cmn, initialMean_.data());
        ps_start_stream(decoder_); // frames count from this window's first sample
        ps_start_utt(decoder_);
        bool started = false;
        for (size_t at = 0; at < samples.size(); at += blockSamples) {
            if (stop.stop_requested() || std::chrono::steady_clock::now() > deadline) {
                // Closed, so the decoder can serve the next window.
                ps_end_utt(decoder_);
                throwIfStopped(stop);
                throw RecognitionTimedOut();
            }
            const size_t count = std::min(blockSamples, samples.size() - at);
            ps_process_raw(decoder_, samples.data() + at, count, FALSE, FALSE);
            const bool inSpeech = ps_get_in_speech(decoder_);
            if (inSpeech && !started)
                started = true;
            if (!inSpeech && started) {
                ps_end_utt(decoder_);
                collect(words);
                ps_start_utt(decoder_);
                started = false;
            }
        }
        ps_end_utt(decoder_);
        if (started)
            collect(words);
        return words;
    }

private:
    // Segment frames count from the start of the stream, across utterances.
    void collect(std::vector<RecognizedWord>& words)
    {
        logmath_t* logmath = ps_get_logmath(decoder_);
        for (ps_seg_t* seg = ps_seg_iter(decoder_); seg; seg = ps_seg_next(seg)) {
            const char* word = ps_seg_word(seg);
            if (!word || isFiller(word))
                continue;
            int startFrame = 0;
            int endFrame = 0;
            ps_seg_frames(seg, &startFrame, &endFrame);
            const double confidence = logmath_exp(logmath, ps_seg_prob(seg, nullptr, nullptr, nullptr));
            words.push_back({.text = withoutVariant(QString::fromUtf8(word)),
                             .start = startFrame / frameRate,
                             .end = (endFrame + 1) / frameRate,
                             .confidence = std::clamp(confidence, 0.0, 1.0)});
        }
    }

    cmd_ln_t* config_ = nullptr;
    ps_decoder_t* decoder_ = nullptr;
    std::vector<mfcc_t> initialMean_;
};

QString PocketSphinxRecognizer::defaultModelFolder() { return QStringLiteral("/usr/share/pocketsphinx/model/en-us"); }

PocketSphinxRecognizer::PocketSphinxRecognizer(QString modelFolder)
    : modelFolder_(std::move(modelFolder))
{
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() = default;

bool PocketSphinxRecognizer::available(const QString& language) const
{
    return isEnglish(language) && QFileInfo(modelFolder_ + QStringLiteral("/en-us.lm.bin")).isFile()
        && QFileInfo(modelFolder_ + QStringLiteral("/cmudict-en-us.dict")).isFile()
        && QFileInfo(modelFolder_ + QStringLiteral("/en-us")).isDir();
}

std::vector<RecognizedWord> PocketSphinxRecognizer::recognize(const QString&, std::span<const int16_t> samples,
                                                              std::stop_token stop,
                                                              std::chrono::steady_clock::time_point deadline)
{
    throwIfStopped(stop);
    std::unique_ptr<Decoder> decoder = takeDecoder();
    std::vector<RecognizedWord> words;
    try {
        words = decoder->run(samples, stop, deadline);
    } catch (...) {
        returnDecoder(std::move(decoder));
        throw;
    }
    returnDecoder(std::move(decoder));
    return words;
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
