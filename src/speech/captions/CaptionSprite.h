#pragma once

#include "render/raster/PlacedImage.h"
#include "speech/captions/CaptionCue.h"
#include "speech/types/CaptionStyle.h"

#include <QFont>
#include <QSize>
#include <optional>

namespace vido {

// What one caption sprite shows: the cue's words up to `word` (−1: none
// highlighted) or, `isolated`, word `word` alone in its own rectangle.
struct CaptionSpriteRequest {
    const CaptionCue* cue = nullptr;
    const CaptionStyle* style = nullptr;
    QFont font;
    double fontSize = 0;
    QSize band;
    int word = -1;
    bool isolated = false;
};

// The cue drawn into a transparent band-sized bitmap and cropped to what was
// drawn; the origin is the crop's top-left in band pixels (rows from the
// band's top). Nothing when no bitmap could be made.
std::optional<PlacedImage> drawCaptionSprite(const CaptionSpriteRequest& request);

} // namespace vido
