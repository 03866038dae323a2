#include "audio/workshop/edits/WordAudioEdits.h"

#include "audio/workshop/edits/AudioFacet.h"

#include <algorithm>

namespace vido {

namespace {

constexpr double wordFade = 0.01;
constexpr double fillerFade = 0.012;
constexpr double fillerGainDB = -15;
constexpr double leastWordOverlap = 0.025;

QString transcriptTrackKey(const SessionFacet& session)
{
    return AudioEdits::recordingTrackKey(session.project().transcriptTrack.value_or(0));
}

// The word that overlaps the span most; on equal overlap the earlier one.
std::optional<Uuid> mostOverlapping(const QList<TranscriptWord>& words, const SpeechSpan& span)
{
    if (words.isEmpty())
        return std::nullopt;
    const auto overlap = [&](const TranscriptWord& word) {
        return std::min(span.end, word.span.end) - std::max(span.start, word.span.start);
    };
    qsizetype best = 0;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const double own = overlap(words[i]);
        if (own >= 0 && own > std::max(overlap(words[best]), 0.0))
            best = i;
    }
    if (!(overlap(words[best]) > leastWordOverlap))
        return std::nullopt;
    return words[best].id;
}

} // namespace

void editWordAudio(AudioFacet session, const QList<TranscriptWord>& words, bool mute, bool fillRoomTone,
                   double gainDB)
{
    const QString key = transcriptTrackKey(session);
    AudioTrackEdits edits = session.project().trackEdits(key);
    if (words.isEmpty() || (fillRoomTone && !edits.roomTone))
        return;
    for (const TranscriptWord& word : words) {
        if (!(word.span.start < word.span.end))
            continue;
        AudioRegionEdit region;
        region.start = word.span.start;
        region.end = word.span.end;
        region.mute = mute;
        region.fadeIn = region.fadeOut = mute || fillRoomTone ? 0 : wordFade;
        if (fillRoomTone)
            region.fillRoomTone = true;
        region.wordIDs = QList<Uuid>{word.id};
        if (gainDB != 0)
            region.wordGainDB = gainDB;
        edits.regions.append(region);
    }
    session.setTrackEdits(edits, key);
}

void softenFillerRanges(AudioFacet session, const QList<SpeechSpan>& spans)
{
    const QString key = transcriptTrackKey(session);
    AudioTrackEdits edits = session.project().trackEdits(key);
    const QList<TranscriptWord> words = session.project().transcript.value_or(QList<TranscriptWord>());
    for (const SpeechSpan& span : spans) {
        if (!(span.start < span.end))
            continue;
        AudioRegionEdit region;
        region.start = span.start;
        region.end = span.end;
        region.fadeIn = region.fadeOut = fillerFade;
        if (const std::optional<Uuid> word = mostOverlapping(words, span))
            region.wordIDs = QList<Uuid>{*word};
        region.wordGainDB = fillerGainDB;
        edits.regions.append(region);
    }
    session.setTrackEdits(edits, key);
}

} // namespace vido
