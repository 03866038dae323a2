#include "speech/captions/types/CaptionFileKind.h"

namespace vido {

QString fileExtension(CaptionFile format)
{
    const std::string_view raw = rawValue(format);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

} // namespace vido
