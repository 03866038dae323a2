#pragma once

#include "audio/engine/dsp/AudioFile.h"
#include "model/types/AudioRegionEdit.h"
#include "model/types/AudioRoomTone.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

namespace vido {

// Replaces the regions marked for room tone by grains of the track's own
// room tone, matched to the level around each region and blended in and out
// over 20 ms. Every sample depends only on its frame's place in the file, so
// any cut into blocks gives the same result. Immutable once made.
class AudioRoomFill {
public:
    // None when no region asks for room tone or the room tone is missing,
    // not finite or too short; throws the reader's error. Moves the reader's
    // position.
    static std::unique_ptr<AudioRoomFill> make(AudioFileReader& file, const std::optional<AudioRoomTone>& roomTone,
                                               const QList<AudioRegionEdit>& regions);

    // Changes the frames of a block (starting at `startFrame` of the file)
    // that lie inside a filled region; `channels` holds at least as many
    // channels as the file.
    void fill(float* const* channels, int frameCount, int64_t startFrame) const;

    const QList<AudioRegionEdit>& regions() const { return regions_; }
    const std::vector<float>& scales() const { return scales_; }
    int grain() const { return grain_; }
    int overlap() const { return overlap_; }
    int fade() const { return fade_; }

private:
    AudioRoomFill() = default;

    std::vector<std::vector<float>> room_;
    QList<AudioRegionEdit> regions_;
    double rate_ = 0;
    int overlap_ = 0;
    int grain_ = 0;
    int fade_ = 1;
    std::vector<float> scales_;
};

} // namespace vido
