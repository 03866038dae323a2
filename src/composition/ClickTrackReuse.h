#pragma once

#include "composition/CursorAudio.h"

namespace vido::CursorAudio {

// `renderClickTrack`, except that the track made last is handed out again
// while something still holds it and its sound file, gain, heard clicks and
// length are the same: a preview refresh for an edit the clicks do not hear
// (a slider moved elsewhere) reuses it instead of mixing the whole track anew.
std::shared_ptr<const File> reusableClickTrack(PointerStyle::ClickSound sound, const PointerStyle& style,
                                               const QList<RecordedClick>& clicks, const CursorTiming& timing,
                                               double frameDuration, std::stop_token stop = {},
                                               const SoundLookup& lookup = soundURL);

} // namespace vido::CursorAudio
