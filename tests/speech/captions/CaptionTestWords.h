#pragma once
// Words and timings written as the tables of cases give them.
#include "model/SecondsRange.h"
#include "model/types/TranscriptWord.h"
#include "render/timing/CursorTiming.h"
#include "speech/captions/CaptionCue.h"

namespace vido::test {

inline Uuid wordId(int n)
{
    return *Uuid::fromString(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline TranscriptWord spoken(int n, const QString& text, double start, double end)
{
    TranscriptWord word = TranscriptWord::recognized(text, {start, end});
    word.id = wordId(n);
    return word;
}

inline CaptionCue::Word shown(int n, const QString& text, double start, double end)
{
    return {wordId(n), 0, text, start, end, false};
}

inline EditorVideo::Segment segment(double at, double sourceStart, double sourceEnd, double rate = 1)
{
    return {MediaTime::fromSeconds(at), seconds(sourceStart, sourceEnd), rate};
}

// Source 0 … duration played straight through.
inline CursorTiming straight(double duration) { return CursorTiming({}, seconds(0, duration)); }

} // namespace vido::test
