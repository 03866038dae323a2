#pragma once

#include "model/types/EnumCoding.h"

#include <QString>

namespace vido {

// The kinds of caption file written beside a movie.
enum class CaptionFile { srt, vtt, txt };

// The raw value of a caption file kind is its file extension.
template <> struct EnumStrings<CaptionFile> {
    static constexpr std::array<EnumCase<CaptionFile>, 3> cases{{
        {CaptionFile::srt, "srt"},
        {CaptionFile::vtt, "vtt"},
        {CaptionFile::txt, "txt"},
    }};
};

QString fileExtension(CaptionFile format);

} // namespace vido
