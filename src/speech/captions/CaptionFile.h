#pragma once

#include "speech/captions/CaptionCue.h"
#include "speech/captions/types/CaptionFileKind.h"

namespace vido {

// The complete file text of `cues` in timeline order, lines ended by line feeds.
QString captionFileText(const QList<CaptionCue>& cues, CaptionFile format);
// "hh:mm:ss,mmm" for SubRip, with a full stop otherwise; hours may grow past two digits.
QString captionTimestamp(double seconds, CaptionFile format);

} // namespace vido
