#pragma once

#include "audio/workshop/edits/AudioFacet.h"

#include <QString>
#include <optional>

namespace vido {

// The writes of the "Raumton und Sync" tools: each reads the track's
// effective edits afresh, changes its fields and stores them once.
namespace MaterialEdits {

// Stores the offset clamped to −2000 … 2000 ms, also when it is 0.
void setSyncOffset(AudioFacet session, const QString& track, double milliseconds);
void setRoomTone(AudioFacet session, const QString& track, double start, double end);
// Appends a region filled with room tone, even over an identical one.
void fillWithRoomTone(AudioFacet session, const QString& track, double start, double end);

// One video frame in milliseconds: the preview composition's frame, else
// the export rate's, else 30 frames a second.
double frameMilliseconds(std::optional<double> compositionFrameSeconds, std::optional<int> exportFPS);

} // namespace MaterialEdits

} // namespace vido
