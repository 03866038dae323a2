#pragma once

#include "speech/captions/CaptionTimeline.h"

#include <optional>

namespace vido {

struct EditingProject;

// The overrides the caption lane records for one cue. Pure functions of a
// project value and the lane's cues; none of them changes a cue directly.
namespace captionLaneEdits {

// Where a dragged edge lands: `dx` points on a lane `width` wide spanning
// `duration` seconds, kept within 0 … duration.
double dragTarget(double anchor, double dx, double duration, double width);

// The `leading` (start) or `trailing` (end) override that puts the cue's
// edge at source second `target`; nothing when its word is unknown.
std::optional<CaptionOverride> edge(const EditingProject& project, const CaptionCue& cue, bool start, double target);

// The `split` override at the playhead (source second `position`): the word
// boundary nearest to it at least 0.7 s inside the cue; nothing without one.
std::optional<CaptionOverride> split(const EditingProject& project, const CaptionCue& cue, const CursorTiming& timing,
                                     double position);

// The cue after `cue` among `cues`.
std::optional<CaptionCue> next(const QList<CaptionCue>& cues, const CaptionCue& cue);

// The `merge` override of the cue and the next one, when the two may merge.
std::optional<CaptionOverride> merge(const CaptionCue& cue, const CaptionCue& next, double aspectRatio);

// Resets the cue inside the translation of `language` and, with a text,
// stores that text over it; false when the project has no such translation.
bool editTranslation(EditingProject& project, const QString& language, const CaptionCue& cue,
                     const std::optional<QString>& text, const QList<CaptionCue>& cues);

} // namespace captionLaneEdits

} // namespace vido
