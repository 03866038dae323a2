#include "platform/speech/PocketSphinxStream.h"

#include "platform/speech/ScriptLanguageModel.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryFile>

namespace vido::speech {

namespace {

bool written(QTemporaryFile& file, const QByteArray& text)
{
    return file.open() && file.write(text) == text.size() && file.flush();
}

} // namespace

PocketSphinxStream::PocketSphinxStream(const QString& modelFolder, const QString& script, Heard heard)
    : heard_(std::move(heard))
{
    const ScriptDictionary known = scriptDictionary(modelFolder, script);
    // The decoder reads both files while it is made; ARPA text by its suffix.
    QTemporaryFile dictionary;
    QTemporaryFile model(QDir::tempPath() + QStringLiteral("/vido-script-XXXXXX.lm"));
    if (!known.words.isEmpty() && written(dictionary, known.lines)
        && written(model, scriptLanguageModel(known.words)))
        sphinx_ = std::make_unique<PocketSphinxDecoder>(modelFolder, true, dictionary.fileName(), model.fileName());
    else
        sphinx_ = std::make_unique<PocketSphinxDecoder>(modelFolder, true);
    ps_start_utt(sphinx_->get());
}

PocketSphinxStream::~PocketSphinxStream()
{
    ps_end_utt(sphinx_->get());
}

PocketSphinxStream::ScriptDictionary PocketSphinxStream::scriptDictionary(const QString& folder, const QString& script)
{
    QStringList tokens;
    QString word;
    const auto take = [&] {
        if (!word.isEmpty())
            tokens.append(word.toLower());
        word.clear();
    };
    for (const QChar c : script) {
        // Typographic apostrophes as the dictionary writes them.
        if (c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QChar(0x2019))
            word += c == QChar(0x2019) ? QLatin1Char('\'') : c;
        else
            take();
    }
    take();

    const QSet<QString> wanted(tokens.begin(), tokens.end());
    QSet<QString> found;
    ScriptDictionary result;
    QFile file(PocketSphinxDecoder::dictionaryPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // "word PHONES" and "word(2) PHONES" for its other pronunciations.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space <= 0)
            continue;
        const QString entry = PocketSphinxDecoder::withoutVariant(QString::fromUtf8(line.first(space)));
        if (wanted.contains(entry)) {
            found.insert(entry);
            result.lines += line + '\n';
        }
    }
    for (const QString& token : tokens)
        if (found.contains(token))
            result.words.append(token);
    return result;
}

QString PocketSphinxStream::hypothesis() const
{
    const char* text = ps_get_hyp(sphinx_->get(), nullptr);
    QStringList words;
    for (const QString& word : QString::fromUtf8(text ? text : "").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!PocketSphinxDecoder::isFiller(word.toUtf8().constData()))
            words.append(PocketSphinxDecoder::withoutVariant(word));
    }
    return words.join(QLatin1Char(' '));
}

void PocketSphinxStream::feed(std::span<const int16_t> samples)
{
    ps_decoder_t* decoder = sphinx_->get();
    ps_process_raw(decoder, samples.data(), samples.size(), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(decoder);
    if (inSpeech)
        inUtterance_ = true;
    if (!inUtterance_)
        return;
    if (!inSpeech) {
        finish();
        return;
    }
    const QString text = hypothesis();
    if (text != last_ && !text.isEmpty()) {
        last_ = text;
        heard_(text, false);
    }
}

void PocketSphinxStream::finish()
{
    if (!inUtterance_)
        return;
    ps_decoder_t* decoder = sphinx_->get();
    ps_end_utt(decoder);
    const QString text = hypothesis();
    inUtterance_ = false;
    last_.clear();
    ps_start_utt(decoder);
    heard_(text, true);
}

} // namespace vido::speech
