#include "audio/engine/mix/AudioEngineServices.h"

#include "audio/engine/cache/NativeAudioFileReader.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "model/EditingProject.h"

namespace vido {

void installAudioEngineServices(MediaServices& services)
{
    NativeAudioFileReader::install();
    MediaServices::EditedAudio& audio = services.audio;
    audio.renderedAsset = [](const MediaAsset& movie, const QString& url, const EditingProject& project,
                             const std::optional<QString>& solo, const Progress& progress, bool bypass,
                             std::stop_token stop) {
        const auto result = AudioRenderCache::renderedAsset(movie, url, project, solo, progress, bypass, stop);
        return std::pair(result.asset, result.musicTrack);
    };
    audio.hasMissingRenders = &AudioRenderCache::hasMissingRenders;
    audio.splitAtSeams = [](Composition& composition, const MediaAsset& source, const EditingProject& project,
                            const QList<EditorVideo::Segment>& segments, std::optional<int> musicTrack) {
        EditorAudio::splitAtSeams(composition, source, project.fillerCuts.value_or(QList<CutRange>()), segments,
                                  musicTrack);
    };
    audio.audioMix = [](const MediaAsset& asset,
                        const AudioMixRequest& request) -> std::shared_ptr<const AudioMixProcessor> {
        const EditingProject& project = *request.project;
        EditorAudio::MixInput input{.music = project.music,
                                    .musicTrack = request.musicTrack,
                                    .keepTrack = request.clickTrack,
                                    .skipTracks = request.voiceoverTracks};
        if (request.legacySettings)
            input.trackSettings = project.audio.value_or(QList<TrackSettings>());
        if (request.rendered) {
            input.segments = request.segments;
            input.seamCuts = project.fillerCuts.value_or(QList<CutRange>());
            input.voiceoverRanges = VoiceoverAudio::voiceoverRanges(project);
            input.voiceoverMode = VoiceoverMix::original(project.voiceoverOriginal);
        }
        return EditorAudio::audioMix(asset, input);
    };
    audio.masteredPlan = [](const EditorVideo::RenderPlan& plan, std::shared_ptr<const AudioMixProcessor> mix,
                            const EditingProject& project, const QString& url, const std::optional<QString>& solo,
                            std::stop_token stop) {
        return AudioWorkshopMix::masteredPlan(plan, std::move(mix), project, url, solo, stop);
    };
    audio.isLevelLimited = &AudioWorkshopMix::isLevelLimited;
}

} // namespace vido
