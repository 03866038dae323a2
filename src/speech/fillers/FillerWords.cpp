#include "speech/fillers/FillerWords.h"

#include "base/TimeTolerance.h"
#include "speech/fillers/FillerLexicon.h"
#include "speech/types/TranscriptOrder.h"
#include "speech/types/TranscriptStitching.h"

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

} // namespace vido::FillerWords
