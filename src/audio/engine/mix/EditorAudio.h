#pragma once

#include "audio/engine/mix/AudioMix.h"
#include "audio/engine/mix/MusicError.h"
#include "audio/engine/mix/VoiceoverMix.h"
#include "composition/AudioTrackID.h"
#include "composition/Composition.h"
#include "model/types/BackgroundMusic.h"
#include "model/types/CutRange.h"
#include "model/types/TrackSettings.h"
#include "render/timing/EditorVideoSegment.h"

#include <QSet>
#include <stop_token>

namespace vido::EditorAudio {

struct SourceTracks {
    MediaAsset asset;
    std::optional<int> musicTrack;
};

// The movie with the music file looped under it until its first video
// track ends; the asset itself without music. `musicURL` (an edited
// render) stands in for the project's music file.
SourceTracks loadSourceTracks(const MediaAsset& asset, const QString& recording, const std::optional<BackgroundMusic>& music,
                              const std::optional<QString>& musicURL, std::stop_token stop = {});

// Replaces each recording audio track of the composition by two alternating
// copies, so that the sound after each filler-word seam starts 15 ms early
// on the other copy and the two can crossfade.
void splitAtSeams(Composition& composition, const MediaAsset& source, const QList<CutRange>& cuts,
                  const QList<EditorVideo::Segment>& segments, std::optional<int> musicTrack);

struct MixInput {
    QList<TrackSettings> trackSettings = {}; // legacy settings by recording track
    std::optional<BackgroundMusic> music = {};
    std::optional<int> musicTrack = {};
    QList<EditorVideo::Segment> segments = {};
    std::optional<int> keepTrack = {}; // left at unity
    QList<CutRange> seamCuts = {};
    QSet<int> skipTracks = {}; // left at unity
    QList<SpeechSpan> voiceoverRanges = {}; // source time
    VoiceoverOriginal voiceoverMode = VoiceoverOriginal::normal;
};

// Volumes, ducking and processors of every audio track of the asset; none
// when nothing needs mixing.
std::shared_ptr<AudioMix> audioMix(const MediaAsset& asset, const MixInput& input);

// Spans in source time (sorted by start) mapped into output time through
// the segments, then merged where less than 0.38 s apart.
QList<SpeechSpan> outputSpans(const QList<SpeechSpan>& spans, const QList<EditorVideo::Segment>& segments);

} // namespace vido::EditorAudio
