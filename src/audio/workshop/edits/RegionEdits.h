#pragma once

#include "model/types/AudioTrackEdits.h"
#include "render/timing/AudioWorkshopTiming.h"

#include <QSet>
#include <optional>

namespace vido::RegionEdits {

// What one press of the region row (or the delete key) does to each region.
enum class Action { level, toggleMute, mute, fadeIn, fadeOut };

// Changes the regions of `targets` that still exist; when none does, makes
// one region per material part, changes it and targets it. `targets` ends
// up holding what was changed. False when there was nothing to change.
bool apply(AudioTrackEdits& edits, QSet<Uuid>& targets, const QList<AudioWorkshopTiming::Range>& parts, Action action,
           double gainDB);

// Moves the point `id` when it exists, else appends a new point.
void setEnvelopePoint(AudioTrackEdits& edits, const std::optional<Uuid>& id, double time, double dB);
// The region keeps at least 0.1 ms; its word ties are dropped.
void moveRegionEdge(AudioTrackEdits& edits, const AudioRegionEdit& region, bool start, double time);
void removeEnvelopePoint(AudioTrackEdits& edits, const Uuid& id);

} // namespace vido::RegionEdits
