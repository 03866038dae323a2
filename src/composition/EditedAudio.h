#pragma once

#include "composition/AudioMixProcessor.h"
#include "composition/EditorVideo.h"
#include "composition/Progress.h"

#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace vido {

struct EditingProject;

// What an audio mix is built for.
struct AudioMixRequest {
    const EditingProject* project = nullptr;
    // The output timeline of a render plan: its segments, filler-word seams
    // and voiceover ducking count; else the source timeline as it plays.
    bool rendered = false;
    // The per-track settings of older projects; off once the audio is
    // rendered from them, so they do not act twice.
    bool legacySettings = true;
    std::optional<int> musicTrack = {};
    QList<EditorVideo::Segment> segments = {};
    std::optional<int> clickTrack = {};
    QSet<int> voiceoverTracks = {};
};

// The edited sound (audio engine), read alike by the preview, the movie
// export and the audio-file export. Each call may block and is made off the
// main thread; without it the recording plays as it is.
class EditedAudio {
public:
    virtual ~EditedAudio() = default;
    // The movie with every edited audio track replaced by its cached render
    // and the music looped under it (throws the German music error), and the
    // music track's id. `bypass`: no render, music only.
    virtual std::pair<MediaAsset, std::optional<int>> renderedAsset(const MediaAsset& movie, const QString& url,
                                                                    const EditingProject& project,
                                                                    const std::optional<QString>& solo,
                                                                    const Progress& progress, bool bypass,
                                                                    std::stop_token stop) const = 0;
    // Whether a render the preview needs is not in the cache yet.
    virtual bool hasMissingRenders(const QString& url, const EditingProject& project, int audioTracks,
                                   const std::optional<QString>& solo) const = 0;
    // A plan's composition built from `source` with each recording track
    // split into two copies that crossfade at the filler-word seams.
    virtual void splitAtSeams(Composition& composition, const MediaAsset& source, const EditingProject& project,
                              const QList<EditorVideo::Segment>& segments, std::optional<int> musicTrack) const = 0;
    // Volumes, ducking and crossfades of an asset's tracks; none when
    // nothing needs mixing. One reader at a time plays it.
    virtual std::shared_ptr<const AudioMixProcessor> audioMix(const MediaAsset& asset,
                                                              const AudioMixRequest& request) const = 0;
    // The plan whose only audio track is the mixed, mastered, cached sound.
    virtual EditorVideo::RenderPlan masteredPlan(const EditorVideo::RenderPlan& plan,
                                                 std::shared_ptr<const AudioMixProcessor> mix,
                                                 const EditingProject& project, const QString& url,
                                                 const std::optional<QString>& solo, std::stop_token stop) const = 0;
    // Whether the asset's sound is a master whose loudness target was out of reach.
    virtual bool isLevelLimited(const MediaAsset& asset) const = 0;
};

} // namespace vido
