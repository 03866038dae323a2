#pragma once

#include <cstdint>
#include <optional>

namespace vido::EditorAudio {

struct TrackCopy {
    int sourceTrack = 0;
    int copy = 0; // 0 first copy, 1 second

    bool operator==(const TrackCopy&) const = default;
};

// The composition track id of a copy of source audio track `index` (< 1024).
int32_t trackID(int index, int copy);
// Back from such an id; none for every other id.
std::optional<TrackCopy> decodeTrackID(int64_t id);

} // namespace vido::EditorAudio
