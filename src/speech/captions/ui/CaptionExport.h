#pragma once

#include "speech/captions/types/CaptionFileKind.h"
#include "speech/session/CaptionFacet.h"

#include <QCoro/QCoroTask>

namespace vido {

// Asks where to save one caption file of `language` (the empty key: the
// untranslated captions) and writes it; the outcome shows in the status line.
// Without an open file, caption words or while busy it does nothing.
QCoro::Task<> exportCaptions(CaptionFacet session, CaptionFile format, QString language);

} // namespace vido
