#pragma once

#include "speech/captions/CaptionCue.h"
#include "speech/types/CaptionEdgeEdit.h"
#include "speech/types/CaptionOverride.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace vido {

class CursorTiming;
struct TranscriptWord;

// Caption cues built from timed words, rebuilt from scratch whenever
// anything captions depend on changes. A plain value; any thread may build.
struct CaptionTimeline {
    using Words = QList<CaptionCue::Word>;
    using Lines = QList<Words>;
    // Word pairs (a → b) between which a caption must end, or must not.
    using Pairs = QHash<Uuid, QSet<Uuid>>;

    QList<CaptionCue> cues;
    // Overrides that name a word no longer in the edited video.
    int expiredOverrides = 0;
    // Groups dropped because their section is too short to show them all.
    int omittedGroups = 0;

    bool operator==(const CaptionTimeline&) const = default;

    static CaptionTimeline build(const QList<TranscriptWord>& words, const CursorTiming& timing,
                                 const QList<CaptionEdgeEdit>& edges, const QList<CaptionOverride>& overrides,
                                 double aspectRatio);

    // The cue shown at output second `t`, if any.
    std::optional<qsizetype> cueIndex(double t) const;

    // 24 for portrait frames, 32 for square ones, 42 for landscape (and NaN).
    static int charactersPerLine(double aspectRatio);
    // One or two lines of at most `charactersPerLine`, or nothing.
    static std::optional<Lines> lineLayout(const Words& words, int charactersPerLine);
    // The end of the caption group that starts at word `start` of a section.
    static qsizetype groupEnd(const Words& words, qsizetype start, int charactersPerLine, bool fast,
                              const Pairs& splits, const Pairs& merges, double sectionEnd);
    // Articles after which no line ends.
    static const QSet<QString>& noBreakWords();
};

} // namespace vido
