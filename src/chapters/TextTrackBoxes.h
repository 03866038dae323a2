#pragma once

#include "chapters/types/ResolvedChapter.h"
#include "speech/captions/types/TimedCaption.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

// The bytes of the text tracks added to a finished movie: track boxes,
// chapter and subtitle samples, the "chpl" list and the packed language.
// Pure functions; every number big-endian.
namespace vido::ChapterTrack {

// A child box held in memory: its 4-byte type and its payload.
struct Node {
    QByteArray kind;
    QByteArray body;

    bool operator==(const Node&) const = default;
};

// 32-bit size, type, payload. Throws UnsupportedExport for a box of 4 GiB
// or more, which a 32-bit size cannot describe.
QByteArray box(const QByteArray& kind, const QByteArray& payload);
void appendBox(QByteArray& out, const QByteArray& kind, const QByteArray& payload);
QByteArray serialize(const QList<Node>& nodes);
QByteArray bigEndianWords(const QList<uint32_t>& words);

// The chapter track, or a subtitle track in `alternateGroup`.
struct TrackRole {
    bool chapter = true;
    uint16_t alternateGroup = 0;

    static TrackRole chapters() { return {}; }
    static TrackRole subtitles(uint16_t group) { return {false, group}; }
};

// The payload of a "trak": one chunk of samples at `chunkOffset`.
QByteArray textTrack(uint32_t trackID, uint64_t movieDuration, uint64_t mediaDuration,
                     const QList<uint32_t>& durations, const QList<uint32_t>& sizes, uint64_t chunkOffset,
                     const std::optional<QString>& language, TrackRole role);

// Length, the title cleaned to 100 characters, and an "encd" box.
QByteArray chapterSample(const ResolvedChapter& chapter);
// Differences of consecutive times; the caller has checked they fit 32 bits.
QList<uint32_t> sampleDurations(const QList<uint64_t>& times);

struct Sample {
    uint32_t duration = 0; // milliseconds
    QByteArray bytes;

    bool operator==(const Sample&) const = default;
};

// Samples covering 0 … `movieDuration` ms without gaps: empty ones between
// cues, overlaps starting where the previous cue ended, nothing past the
// end. Throws UnsupportedExport for a text of 64 KiB or more, a sample of
// 2^32 ms or more, or a time that is not a number.
QList<Sample> subtitleSamples(const QList<TimedCaption>& cues, uint64_t movieDuration);

// The "chpl" box: starts in 100 ns, titles as stored cut to 255 bytes
// between characters. Throws UnsupportedExport for more than 255 chapters.
QByteArray chapterList(const QList<ResolvedChapter>& chapters);

// ISO 639-2/T code of the identifier's language packed into 15 bits; "und"
// (0x55C4) when there is none.
uint16_t languageCode(const std::optional<QString>& language);

// Seconds to whole units of 1/`perSecond`, rounded half away from zero;
// nothing when the result is not a finite value ≥ 0 below 2^63.
std::optional<uint64_t> roundedUnits(double seconds, double perSecond);

} // namespace vido::ChapterTrack
