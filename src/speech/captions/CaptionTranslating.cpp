#include "speech/captions/CaptionTranslating.h"

#include "base/Sha256.h"
#include "speech/captions/CaptionRun.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubrk.h>

namespace vido::captionTranslation {

namespace {

bool isStale(const CaptionSentence& sentence, const QHash<Uuid, CaptionTranslation::Segment>& segments)
{
    const auto segment = segments.constFind(sentence.id());
    return segment == segments.cend() || segment->wordIDs != sentence.wordIDs || segment->source != sentence.text;
}

// Text between word ranges goes onto the token before it.
void glue(QStringList& tokens, QStringView between)
{
    const QString trimmed = between.trimmed().toString();
    if (trimmed.isEmpty())
        return;
    if (tokens.isEmpty())
        tokens.append(trimmed);
    else
        tokens.last() += trimmed;
}

QStringList wordBreakTokens(const QString& text, const QString& language)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale(language.toLatin1().constData()), status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    words->setText(unicode);
    QStringList tokens;
    qsizetype previousEnd = 0;
    for (int32_t start = words->first(), end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        if (words->getRuleStatus() < UBRK_WORD_NONE_LIMIT)
            continue;
        glue(tokens, QStringView(text).mid(previousEnd, start - previousEnd));
        tokens.append(text.mid(start, end - start));
        previousEnd = end;
    }
    if (!tokens.isEmpty())
        glue(tokens, QStringView(text).mid(previousEnd));
    return tokens;
}

// Boundary `b` of `tokenCount` tokens spread over the sentence's words by count.
double slotBoundary(qsizetype b, bool end, const QList<TranscriptWord>& words, qsizetype tokenCount)
{
    const qsizetype count = std::max<qsizetype>(words.size(), 1);
    const double x = double(b) * double(count) / double(std::max<qsizetype>(tokenCount, 1));
    const qsizetype index = std::clamp<qsizetype>(end ? qsizetype(std::ceil(x)) - 1 : qsizetype(std::floor(x)), 0,
                                                  count - 1);
    const double fraction = std::clamp(x - double(index), 0.0, 1.0);
    const SpeechSpan& span = words[index].span;
    return span.start + fraction * (span.end - span.start);
}

} // namespace

QHash<Uuid, CaptionTranslation::Segment> segmentsBySentence(const CaptionTranslation& translation)
{
    QHash<Uuid, CaptionTranslation::Segment> index;
    for (const CaptionTranslation::Segment& segment : translation.segments) {
        if (!segment.wordIDs.isEmpty() && !index.contains(segment.wordIDs.first()))
            index.insert(segment.wordIDs.first(), segment);
    }
    return index;
}

QList<CaptionSentence> staleSentences(const CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
                                      const QString& sourceLanguage)
{
    if (sourceLanguage != translation.sourceLanguage)
        return sentences;
    const auto segments = segmentsBySentence(translation);
    QList<CaptionSentence> stale;
    for (const CaptionSentence& sentence : sentences) {
        if (isStale(sentence, segments))
            stale.append(sentence);
    }
    return stale;
}

int staleCount(const CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
               const QString& sourceLanguage)
{
    QSet<Uuid> current;
    for (const CaptionSentence& sentence : sentences)
        current.insert(sentence.id());
    const auto segments = segmentsBySentence(translation);
    int orphans = 0;
    for (auto it = segments.cbegin(); it != segments.cend(); ++it)
        orphans += current.contains(it.key()) ? 0 : 1;
    return int(staleSentences(translation, sentences, sourceLanguage).size()) + orphans;
}

void merge(CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
           const QHash<Uuid, QString>& translations, const QString& sourceLanguage)
{
    const auto old = segmentsBySentence(translation);
    QList<CaptionTranslation::Segment> merged;
    for (const CaptionSentence& sentence : sentences) {
        const auto previous = old.constFind(sentence.id());
        const QString text = translations.value(sentence.id());
        if (!text.trimmed().isEmpty()) {
            CaptionTranslation::Segment segment{sentence.wordIDs, sentence.text, text, std::nullopt};
            if (previous != old.cend()) {
                const int n = int(tokens(previous->text, translation.language).size());
                segment.retainedTokenSlots = std::max(previous->retainedTokenSlots.value_or(n), n);
            }
            merged.append(std::move(segment));
        } else if (previous != old.cend()) {
            merged.append(*previous);
        }
    }
    translation.segments = std::move(merged);
    translation.sourceLanguage = sourceLanguage;
}

QStringList tokens(const QString& text, const QString& language)
{
    static const QStringList tokenized = {QStringLiteral("ja"), QStringLiteral("zh"), QStringLiteral("th")};
    if (tokenized.contains(language)) {
        QStringList broken = wordBreakTokens(text, language);
        if (!broken.isEmpty())
            return broken;
    }
    return captions::tokens(text);
}

Uuid wordID(const Uuid& sentence, int slot)
{
    const QByteArray name = (sentence.toString() + QLatin1Char(':') + QString::number(slot)).toUtf8();
    const QByteArray digest = sha256(name);
    Uuid::Bytes bytes;
    std::copy_n(reinterpret_cast<const uint8_t*>(digest.constData()), bytes.size(), bytes.begin());
    return Uuid(bytes);
}

QList<TranscriptWord> words(const CaptionTranslation& translation, const CaptionSentence& sentence,
                            const QHash<Uuid, CaptionTranslation::Segment>& segments, const QSet<Uuid>& overrideWords)
{
    const auto segment = segments.constFind(sentence.id());
    if (segment == segments.cend())
        return {};
    QStringList texts = tokens(segment->text, translation.language);
    if (texts.isEmpty())
        return {};
    // Overrides made on a longer earlier text keep their slots addressable. No
    // sentence comes near the bound; a larger count in a file is damage, and
    // hashing every slot up to it would hang the timeline.
    constexpr int mostTokenSlots = 4096;
    const int retained = std::min(segment->retainedTokenSlots.value_or(0), mostTokenSlots);
    if (retained > texts.size() && !overrideWords.isEmpty()) {
        for (int slot = retained - 1; slot >= texts.size(); --slot) {
            if (!overrideWords.contains(wordID(sentence.id(), slot)))
                continue;
            while (texts.size() < slot + 1)
                texts.append(QString());
            break;
        }
    }
    QList<TranscriptWord> words;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        TranscriptWord word;
        word.id = wordID(sentence.id(), int(i));
        word.originalText = texts[i];
        word.span = {slotBoundary(i, false, sentence.words, texts.size()),
                     slotBoundary(i + 1, true, sentence.words, texts.size())};
        words.append(std::move(word));
    }
    return words;
}

CaptionTimeline timeline(const CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
                         const CursorTiming& timing, double aspectRatio)
{
    QSet<Uuid> overrideWords;
    for (const CaptionOverride& o : translation.overrides)
        overrideWords.unite(QSet<Uuid>(o.words.cbegin(), o.words.cend()));
    const auto segments = segmentsBySentence(translation);
    QList<TranscriptWord> translated;
    for (const CaptionSentence& sentence : sentences)
        translated.append(words(translation, sentence, segments, overrideWords));
    return CaptionTimeline::build(translated, timing, {}, translation.overrides, aspectRatio);
}

} // namespace vido::captionTranslation
