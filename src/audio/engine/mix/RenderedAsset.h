#pragma once

#include "audio/engine/cache/AudioTrackRender.h"
#include "audio/engine/mix/EditorAudio.h"

namespace vido {

struct EditingProject;

namespace AudioRenderCache {

// The edits of a track key; with a solo key every other track is muted.
AudioTrackEdits trackEdits(const EditingProject& project, const QString& key, const std::optional<QString>& solo);

// The movie with every edited audio track replaced by its cached render
// (leased by the result) and the music, rendered when edited, looped under
// it. With `bypass` nothing is rendered.
EditorAudio::SourceTracks renderedAsset(const MediaAsset& asset, const QString& movie, const EditingProject& project,
                                        const std::optional<QString>& solo, const Progress& progress, bool bypass,
                                        std::stop_token stop = {});

// Whether a render the preview needs is not in the cache yet. Never throws.
bool hasMissingRenders(const QString& movie, const EditingProject& project, int audioTracks,
                       const std::optional<QString>& solo);

} // namespace AudioRenderCache

} // namespace vido
