#pragma once

#include "speech/captions/CaptionTimeline.h"

namespace vido {

struct EditingProject;

// The captions of the project's own language, laid out for frames of `aspectRatio`.
CaptionTimeline transcriptCaptionTimeline(const EditingProject& project, const CursorTiming& timing,
                                          double aspectRatio);

// Stores the typed `text` as the cue's text override. A word whose other
// parts stand in a neighbouring cue keeps them around the new tokens.
void setCaptionText(EditingProject& project, const QString& text, const CaptionCue& cue,
                    const CaptionTimeline& timeline);

// Removes everything recorded for the cue's words.
void resetCaptions(EditingProject& project, const CaptionCue& cue);

} // namespace vido
