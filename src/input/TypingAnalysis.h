#pragma once

#include "input/types/InputRecording.h"
#include "model/types/RecordedClick.h"
#include "model/types/SpeechSpan.h"
#include "model/types/SpeedSection.h"
#include "model/types/ZoomSegment.h"

#include <QList>
#include <optional>

namespace vido::TypingAnalysis {

// From the first to the last keystroke of continuous typing, in seconds of
// the recording's clock.
struct Passage {
    double start = 0;
    double end = 0;

    bool operator==(const Passage&) const = default;
};

// Passages of at least `minimumLength` seconds, in time order; none unless
// the take recorded every key.
QList<Passage> passages(const std::optional<InputRecording>& recording, double minimumLength);

// Zooms onto the text being typed, one per passage of 1.5 s or more that has
// a focus sample or an earlier click to aim at.
QList<ZoomSegment> typingZooms(const std::optional<InputRecording>& recording, const QList<RecordedClick>& clicks);

// `focus` without protected samples, `clicks` in time order.
std::optional<ZoomSegment> zoom(const Passage& passage, const QList<TypingFocus>& focus,
                                const QList<RecordedClick>& clicks);

// The existing zooms cut around the added ones, then the added ones, by start.
QList<ZoomSegment> mergeZooms(const QList<ZoomSegment>& existing, const QList<ZoomSegment>& added);

// What remains of `segment` outside the added zooms; pieces shorter than
// 0.35 s disappear.
QList<ZoomSegment> cut(const ZoomSegment& segment, const QList<ZoomSegment>& added);

// Speed sections that play long typing faster. Passages with speech are
// sped up at most 1.5 times, and only when `speedUpSpeech` allows it.
QList<SpeedSection> speedSuggestions(const std::optional<InputRecording>& recording, const QList<SpeechSpan>& speech,
                                     bool speedUpSpeech, const QList<SpeedSection>& existing,
                                     double minimumLength, double rate);

} // namespace vido::TypingAnalysis
