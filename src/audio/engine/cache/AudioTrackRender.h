#pragma once

#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/dsp/AudioFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido::AudioRenderCache {

// Fractions 0 … 0.99; safe to call from any thread.
using Progress = std::function<void(double)>;

// Renders the track straight from the media file through the edits into a
// CAF at the track's own rate and channels: round(duration × rate) frames,
// every frame placed by its presentation time. Room tone needs the decoded
// file (`renderFile`) and is not filled here. Throws the unreadable
// failure, the reader's errors and Cancelled.
void renderAsset(const Source& source, const AudioTrackEdits& edits, const QString& output, const Progress& progress,
                 std::stop_token stop = {});
// The same without progress.
void decodeAsset(const Source& source, const AudioTrackEdits& edits, const QString& output, std::stop_token stop = {});

// Renders an already decoded file of the track in ten-second chunks; with
// an earlier render of the same length and format, chunks that no changed
// region touches are copied from it instead.
void renderFile(AudioFileReader& base, const AudioTrackEdits& edits, AudioFileReader* previous,
                const QList<AudioRegionEdit>& changedRegions, const QString& output, const Progress& progress,
                std::stop_token stop = {});

struct PreviousRender {
    std::unique_ptr<AudioFileReader> file;
    QList<AudioRegionEdit> changedRegions;
};

// The newest earlier render of the source beside `target` whose edits differ
// from `edits` only in region edits; none when the edits cannot be patched.
std::optional<PreviousRender> previousRender(const Source& source, const QString& unedited, const AudioTrackEdits& edits,
                                             const QString& target);

} // namespace vido::AudioRenderCache
