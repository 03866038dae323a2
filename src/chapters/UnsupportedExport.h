#pragma once

#include "base/Error.h"

namespace vido {

// A movie file, or a value for its text tracks, that the track writer
// cannot take: "Diese Datei lässt sich nicht als MP4 exportieren."
class UnsupportedExport : public Error {
public:
    UnsupportedExport();
};

} // namespace vido
