#pragma once

#include "camera/types/VideoExportSettings.h"
#include "model/types/EnumCoding.h"
#include "speech/captions/CaptionCue.h"

namespace vido {

// The raw value of a caption file kind is its file extension.
template <> struct EnumStrings<CaptionFile> {
    static constexpr std::array<EnumCase<CaptionFile>, 3> cases{{
        {CaptionFile::srt, "srt"},
        {CaptionFile::vtt, "vtt"},
        {CaptionFile::txt, "txt"},
    }};
};

QString fileExtension(CaptionFile format);
// The complete file text of `cues` in timeline order, lines ended by line feeds.
QString captionFileText(const QList<CaptionCue>& cues, CaptionFile format);
// "hh:mm:ss,mmm" for SubRip, with a full stop otherwise; hours may grow past two digits.
QString captionTimestamp(double seconds, CaptionFile format);

} // namespace vido
