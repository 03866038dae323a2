#include "platform/speech/PocketSphinxDecoder.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <unicode/locid.h>

#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>

#include <mutex>

namespace vido::speech {

namespace {

// The library keeps one log file for the process: each ps_init closes the
// one before and opens its own ("-logfn"), so two decoders made at once
// close the same file twice.
std::mutex& decoderSetup()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

PocketSphinxDecoder::PocketSphinxDecoder(const QString& folder, bool live, const QString& dictionary,
                                         const QString& languageModel)
{
    const QByteArray hmm = (folder + QStringLiteral("/en-us")).toLocal8Bit();
    const QByteArray lm =
        (languageModel.isEmpty() ? folder + QStringLiteral("/en-us.lm.bin") : languageModel).toLocal8Bit();
    const QByteArray dict =
        (dictionary.isEmpty() ? dictionaryPath(folder) : dictionary).toLocal8Bit();
    // Live decoding keeps to the first pass: the second and third would
    // revise what was already shown, and cost more than the first. A
    // language model of its own (a script's) earns a greater weight.
    const std::lock_guard setup(decoderSetup());
    config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                          dict.constData(), "-logfn", "/dev/null", "-fwdflat", live ? "no" : "yes", "-bestpath",
                          live ? "no" : "yes", "-lw", languageModel.isEmpty() ? "6.5" : "10", nullptr);
    decoder_ = config_ ? ps_init(config_) : nullptr;
    if (!decoder_) {
        cmd_ln_free_r(config_);
        throw Error(QCoreApplication::translate("PocketSphinxRecognizer", "Das Sprachmodell konnte nicht geladen werden."));
    }
    if (cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct) {
        initialMean_.resize(size_t(cmn->veclen));
        cmn_live_get(cmn, initialMean_.data());
    }
}

PocketSphinxDecoder::~PocketSphinxDecoder()
{
    const std::lock_guard setup(decoderSetup());
    ps_free(decoder_);
    cmd_ln_free_r(config_);
}

void PocketSphinxDecoder::resetMean()
{
    if (cmn_t* cmn = ps_get_feat(decoder_)->cmn_struct; cmn && !initialMean_.empty())
        cmn_live_set(cmn, initialMean_.data());
}

size_t PocketSphinxDecoder::speechStartSamples() const
{
    const double samplesPerFrame = cmd_ln_float32_r(config_, "-samprate") / cmd_ln_int32_r(config_, "-frate");
    return size_t(cmd_ln_int32_r(config_, "-vad_startspeech") * samplesPerFrame);
}

bool PocketSphinxDecoder::installed(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("/en-us.lm.bin")).isFile()
        && QFileInfo(dictionaryPath(folder)).isFile()
        && QFileInfo(folder + QStringLiteral("/en-us")).isDir();
}

QString PocketSphinxDecoder::dictionaryPath(const QString& folder)
{
    return folder + QStringLiteral("/cmudict-en-us.dict");
}

bool PocketSphinxDecoder::isEnglish(const QString& language)
{
    return QString::fromLatin1(icu::Locale(language.toUtf8().constData()).getLanguage()) == QLatin1String("en");
}

bool PocketSphinxDecoder::isFiller(const char* word)
{
    const QLatin1String text(word);
    return text == QLatin1String("<s>") || text == QLatin1String("</s>") || text == QLatin1String("<sil>")
        || text == QLatin1String("[NOISE]") || text == QLatin1String("[SPEECH]")
        || (text.startsWith(QLatin1String("++")) && text.endsWith(QLatin1String("++")));
}

QString PocketSphinxDecoder::withoutVariant(QString word)
{
    if (word.endsWith(QLatin1Char(')'))) {
        const qsizetype open = word.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            word.truncate(open);
    }
    return word;
}

} // namespace vido::speech
