#include "speech/fillers/FillerWords.h"

#include "base/TimeTolerance.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/types/TranscriptOrder.h"
#include "speech/types/TranscriptStitching.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vido::FillerWords {

namespace {

constexpr float loudLevel = 0.0126f;
constexpr double bridgeSeconds = 0.15;
constexpr double longWord = 0.55;
// The word's last span starts this far before its end, and lasts this long.
constexpr double bodyLead = 0.075;
constexpr double bodyLength = 0.35;
// The sound before it starts no earlier than this before the word, and is
// this short.
constexpr double noiseLead = 0.025;
constexpr double noiseShortest = 0.08;
constexpr double noiseLongest = 0.7;
// Filler detection and removal.
constexpr double phraseGap = 0.35;
constexpr double edgeMargin = 0.15;
constexpr double soundShortest = 0.079999;
constexpr double soundLongest = 0.700001;
constexpr double widening = 0.04;
constexpr double joinDistance = 0.12;
constexpr double edgeSnap = 0.08;
constexpr double seamEarliest = 0.015;
constexpr double seamJump = 0.0001;
constexpr double seamTolerance = 0.001;

QSet<QString> builtInFillers(const QString& language)
{
    const FillerLexicon lexicon = FillerLexicon::defaults(language);
    QSet<QString> set(lexicon.pure.begin(), lexicon.pure.end());
    for (const QString& entry : lexicon.ambiguous)
        set.insert(entry);
    return set;
}

} // namespace

QList<SpeechSpan> speechActivity(const QList<float>& levels, double interval)
{
    QList<SpeechSpan> spans;
    if (!(interval > 0))
        return spans;
    const double bridge = std::floor(bridgeSeconds / interval) + 1;
    qsizetype runStart = -1;
    qsizetype lastLoud = -1;
    const auto close = [&] { spans.append({interval * double(runStart), interval * double(lastLoud + 1)}); };
    for (qsizetype i = 0; i < levels.size(); ++i) {
        if (!(levels[i] >= loudLevel))
            continue;
        if (runStart >= 0 && double(i - lastLoud - 1) < bridge) {
            lastLoud = i;
            continue;
        }
        if (runStart >= 0)
            close();
        runStart = lastLoud = i;
    }
    if (runStart >= 0)
        close();
    return spans;
}

QList<TranscriptWord> refineWordStarts(QList<TranscriptWord> words, const QList<SpeechSpan>& activity,
                                       const QString& language)
{
    sortByStart(words);
    const QSet<QString> fillers = builtInFillers(language);
    const qsizetype count = activity.size();
    qsizetype c = 0;
    for (TranscriptWord& word : words) {
        const double ws = word.span.start;
        const double we = word.span.end;
        while (c < count && !(activity[c].end > ws))
            ++c;
        if (!reaches(we - ws, longWord) || fillers.contains(TranscriptStitching::normalizedWord(word.text())))
            continue;
        qsizetype j = c;
        while (j < count && activity[j].start < we)
            ++j;
        if (j - c < 2)
            continue;
        const SpeechSpan& body = activity[j - 1];
        if (!reaches(we - body.start, bodyLead) || !reaches(body.end - body.start, bodyLength))
            continue;
        for (qsizetype k = c; k <= j - 2; ++k) {
            const double length = activity[k].end - activity[k].start;
            if (reaches(activity[k].start - ws, -noiseLead) && reaches(length, noiseShortest)
                && within(length, noiseLongest)) {
                word.recognizerSpan = word.recognizerSpan.value_or(word.span);
                word.span = {body.start, we};
                break;
            }
        }
    }
    sortByStart(words);
    return words;
}

QList<FillerSuggestion> suggestions(const QList<TranscriptWord>& words, const QStringList& pure,
                                    const QStringList& ambiguous, const QString& language)
{
    const auto normalizedSet = [](const QStringList& entries) {
        QSet<QString> set;
        for (const QString& entry : entries)
            set.insert(TranscriptStitching::normalizedWord(entry));
        return set;
    };
    const QSet<QString> pureSet = normalizedSet(pure);
    const QSet<QString> ambiguousSet = normalizedSet(ambiguous);
    const QStringList builtIn = FillerLexicon::defaults(language).ambiguous;
    const QSet<QString> builtInAmbiguous(builtIn.begin(), builtIn.end());
    qsizetype maxWords = pureSet.isEmpty() && ambiguousSet.isEmpty() ? 1 : 0;
    for (const QSet<QString>* set : {&pureSet, &ambiguousSet})
        for (const QString& entry : *set)
            maxWords = std::max(maxWords, entry.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());

    QList<FillerSuggestion> found;
    const qsizetype count = words.size();
    qsizetype i = 0;
    while (i < count) {
        QString phrase;
        qsizetype matchEnd = -1;
        auto matchKind = FillerSuggestion::Kind::pure;
        for (qsizetype k = i; k < count && k < i + maxWords; ++k) {
            if (k > i) {
                if (reaches(words[k].span.start - words[k - 1].span.end, phraseGap))
                    break;
                phrase += QLatin1Char(' ');
            }
            phrase += TranscriptStitching::normalizedWord(words[k].text());
            const bool inAmbiguous = ambiguousSet.contains(phrase);
            if (phrase.isEmpty() || !(inAmbiguous || pureSet.contains(phrase)))
                continue;
            matchEnd = k;
            matchKind = inAmbiguous || builtInAmbiguous.contains(phrase) ? FillerSuggestion::Kind::ambiguous
                                                                         : FillerSuggestion::Kind::pure;
        }
        if (matchEnd < 0) {
            ++i;
            continue;
        }
        QStringList texts;
        for (qsizetype k = i; k <= matchEnd; ++k)
            texts.append(words[k].text());
        found.append({.text = texts.join(QLatin1Char(' ')),
                      .span = {words[i].span.start, words[matchEnd].span.end},
                      .kind = matchKind});
        i = matchEnd + 1;
    }
    return found;
}

QList<FillerSuggestion> audioSuggestions(const QList<float>& levels, const QList<TranscriptWord>& words,
                                         double interval)
{
    QList<FillerSuggestion> found;
    if (!(interval > 0) || levels.isEmpty())
        return found;
    QList<TranscriptWord> sorted = words;
    sortByStart(sorted);
    const double total = interval * double(levels.size());
    const QString label = QCoreApplication::translate("FillerWords", "Füllgeräusch?");
    qsizetype cursor = 0;
    for (const SpeechSpan& span : speechActivity(levels, interval)) {
        const double length = span.end - span.start;
        if (within(span.start, edgeMargin) || within(total - span.end, edgeMargin) || length < soundShortest
            || length > soundLongest)
            continue;
        while (cursor < sorted.size() && sorted[cursor].span.end <= span.start)
            ++cursor;
        if (cursor < sorted.size() && sorted[cursor].span.start < span.end)
            continue;
        found.append({.text = label, .span = span, .kind = FillerSuggestion::Kind::audio});
    }
    return found;
}

QList<CutRange> removalRanges(const QList<SpeechSpan>& spans, const MediaTimeRange& range,
                              const QList<CutRange>& cuts)
{
    const double rs = range.start.seconds();
    const double re = range.end().seconds();
    QList<SpeechSpan> sortedSpans = spans;
    std::stable_sort(sortedSpans.begin(), sortedSpans.end(),
                     [](const SpeechSpan& a, const SpeechSpan& b) { return a.start < b.start; });
    QList<CutRange> sortedCuts = cuts;
    std::stable_sort(sortedCuts.begin(), sortedCuts.end(),
                     [](const CutRange& a, const CutRange& b) { return a.start < b.start; });
    QList<CutRange> result;
    for (const SpeechSpan& span : sortedSpans) {
        double lo = std::max(rs, span.start - widening);
        double hi = std::min(span.end + widening, re);
        if (!(lo < hi))
            continue;
        for (const CutRange& cut : sortedCuts) {
            if (cut.end > lo - joinDistance && cut.start < hi + joinDistance) {
                lo = std::max(rs, std::min(lo, cut.start));
                hi = std::min(re, std::max(hi, cut.end));
            }
        }
        if (lo - rs < edgeSnap)
            lo = rs;
        if (re - hi < edgeSnap)
            hi = re;
        if (!result.isEmpty() && lo - result.last().end < joinDistance)
            result.last().end = std::max(result.last().end, hi);
        else
            result.append(CutRange{.id = Uuid::create(), .start = lo, .end = hi});
    }
    return result;
}

QList<MediaTime> cutSeams(const QList<CutRange>& cuts, const QList<EditorVideo::Segment>& segments)
{
    QList<MediaTime> seams;
    if (cuts.isEmpty())
        return seams;
    for (qsizetype i = 1; i < segments.size(); ++i) {
        const double end = segments[i - 1].source.end().seconds();
        const EditorVideo::Segment& next = segments[i];
        const double start = next.source.start.seconds();
        if (next.at.seconds() < seamEarliest || !(start - end > seamJump))
            continue;
        const bool spanned = std::any_of(cuts.begin(), cuts.end(), [&](const CutRange& cut) {
            return cut.start <= end + seamTolerance && cut.end >= start - seamTolerance;
        });
        if (spanned)
            seams.append(next.at);
    }
    return seams;
}

} // namespace vido::FillerWords
