#pragma once

#include "model/EditingProject.h"

#include <optional>

namespace vido {

// What the voiceover lane does to clips: deltas clamped so that a clip
// stays within time 0, its audio file and the movie (`movie` seconds), and
// the project each finished gesture stores.
namespace VoiceoverLaneEdits {

enum class Edge { left, right };

// Seconds for a drag of `points` on a lane of `pointsPerSecond` (at least 1).
double seconds(double points, double pointsPerSecond);
double moveDelta(const VoiceoverClip& clip, double seconds, double movie);
double trimDelta(const VoiceoverClip& clip, Edge edge, double seconds, double movie);
double moveToPlayheadDelta(const VoiceoverClip& clip, double playhead, double movie);

// The project with the first clip of `id` changed; none when no clip has it.
std::optional<EditingProject> moved(const EditingProject& project, const Uuid& id, double delta);
std::optional<EditingProject> trimmed(const EditingProject& project, const Uuid& id, Edge edge, double delta);
// Every clip of `id` removed; the project as it was without a clip list.
EditingProject removed(const EditingProject& project, const Uuid& id);

} // namespace VoiceoverLaneEdits

} // namespace vido
