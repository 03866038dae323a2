#pragma once

#include "audio/engine/cache/AudioCacheResidency.h"
#include "composition/AudioMixProcessor.h"
#include "composition/EditorVideo.h"
#include "model/types/AudioEffect.h"

#include <optional>
#include <stop_token>

namespace vido {

struct EditingProject;
class AudioReader;
class AudioBuffer;
struct AudioLoudness;

// The finished sound of a project as one cached 48 kHz stereo file: the
// plan's audio read through its mix, the master chain, then the master
// normalisation when the project asks for it. Named "master-" + the SHA-256
// of every input that shapes it, so an unchanged project renders once.
namespace AudioWorkshopMix {

// What is read: the plan's composition, the caller's mix and the output range.
struct Input {
    MediaAsset asset;
    std::shared_ptr<const AudioMixProcessor> mix;
    MediaTimeRange range;
    QList<EditorVideo::Segment> segments;
};

// The plan with the master file as its composition's only audio track; a
// plan without a composition or without audio comes back unchanged. Blocks
// while the master renders on the render pool; throws its errors and Cancelled.
EditorVideo::RenderPlan masteredPlan(const EditorVideo::RenderPlan& plan, std::shared_ptr<const AudioMixProcessor> mix,
                                     const EditingProject& project, const QString& movie,
                                     const std::optional<QString>& solo = std::nullopt, std::stop_token stop = {});

// Renders or reuses the master file and returns a lease on it.
AudioCacheResidency::LeasePtr master(const Input& input, const EditingProject& project, const QString& movie,
                                     std::optional<double> clickStep, const std::optional<QString>& solo,
                                     std::stop_token stop = {});

// The input through `effects` into `output`; the same before the effects
// into `dry` when given; the output's loudness into `loudness` when given.
// Renders spans of time on all cores.
void renderInput(const Input& input, const QString& output, const QList<AudioEffect>& effects,
                 const std::optional<QString>& dry, std::stop_token stop = {}, AudioLoudness* loudness = nullptr);

// Frames [start, start + frames) of the reader's stereo stream as the block's
// two channels.
void readBlock(AudioReader& reader, int64_t start, int frames, AudioBuffer& block);

// Whether the asset's sound is a master whose normalisation hit its gain cap.
bool isLevelLimited(const MediaAsset& asset);

} // namespace AudioWorkshopMix

} // namespace vido
