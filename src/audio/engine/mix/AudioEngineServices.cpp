#include "audio/engine/mix/AudioEngineServices.h"

#include "audio/engine/cache/NativeAudioFileReader.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "model/EditingProject.h"

namespace vido {

void installAudioEngineServices(MediaServices& services)
{
    NativeAudioFileReader::install();
    services.applyFillerCuts = [](Composition& composition, const MediaAsset& source, const EditingProject& project,
                                  const QList<EditorVideo::Segment>& segments, std::optional<int> musicTrack) {
        EditorAudio::splitAtSeams(composition, source, project.fillerCuts.value_or(QList<CutRange>()), segments, musicTrack);
    };
    services.renderedAsset = [](const MediaAsset& movie, const EditingProject& project, std::stop_token stop) {
        const auto result =
            AudioRenderCache::renderedAsset(movie, movie.movie.path, project, std::nullopt, [](double) {}, false, stop);
        return std::pair(result.asset, result.musicTrack);
    };
    services.planAudioMix = [](const EditorVideo::RenderPlan& plan, const EditingProject& project,
                               std::optional<int> musicTrack) -> std::shared_ptr<const AudioMixProcessor> {
        return EditorAudio::audioMix(plan.asset, {.trackSettings = project.audio.value_or(QList<TrackSettings>()),
                                                  .music = project.music,
                                                  .musicTrack = musicTrack,
                                                  .segments = plan.segments,
                                                  .keepTrack = std::nullopt,
                                                  .seamCuts = project.fillerCuts.value_or(QList<CutRange>()),
                                                  .skipTracks = {},
                                                  .voiceoverRanges = VoiceoverAudio::voiceoverRanges(project),
                                                  .voiceoverMode = VoiceoverMix::original(project.voiceoverOriginal)});
    };
    services.masteredPlan = [](const EditorVideo::RenderPlan& plan, std::shared_ptr<const AudioMixProcessor> mix,
                               const EditingProject& project, const QString& movie, std::stop_token stop) {
        return AudioWorkshopMix::masteredPlan(plan, std::move(mix), project, movie, std::nullopt, stop);
    };
}

} // namespace vido
