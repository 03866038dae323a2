#include "audio/engine/mix/AudioEngineServices.h"

#include "audio/engine/cache/NativeAudioFileReader.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "audio/engine/mix/VoiceoverMix.h"
#include "composition/ExportServices.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"
#include "platform/media/CachingProber.h"

namespace vido {

namespace {

// The plan's composition with a track for every voiceover clip heard in it.
QSet<int> insertVoiceovers(EditorVideo::RenderPlan& plan, const EditingProject& project,
                           const std::optional<QString>& movie, bool bypass, const std::optional<QString>& solo,
                           const Progress& progress, std::stop_token stop)
{
    if (!project.voiceovers || project.voiceovers->isEmpty())
        return {};
    // Every edit rebuilds the mix: each clip's file is read once while it stays the same.
    static const media::CachingProber prober(std::make_shared<media::FFmpegProber>());
    Composition composition = plan.asset.asComposition();
    const QSet<int> tracks = VoiceoverMix::addTracks(project, plan.asset, composition, movie, plan.segments, bypass,
                                                     solo, progress, prober, stop);
    plan.asset.composition = std::make_shared<const Composition>(std::move(composition));
    return tracks;
}

} // namespace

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
    services.preview.insertVoiceovers = [](EditorVideo::RenderPlan& plan, const EditingProject& project,
                                           const QString& url, bool bypass, const std::optional<QString>& solo,
                                           Progress progress, std::stop_token stop) {
        return insertVoiceovers(plan, project, url, bypass, solo, progress, stop);
    };
    auto exports = services.exports ? std::make_shared<ExportServices>(*services.exports)
                                    : std::make_shared<ExportServices>();
    exports->insertVoiceovers = [](EditorVideo::RenderPlan& plan, const EditingProject& project,
                                   const std::optional<QString>& source, const std::optional<QString>& stem,
                                   std::stop_token stop) {
        return insertVoiceovers(plan, project, source, false, stem, [](double) {}, stop);
    };
    services.exports = std::move(exports);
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
            input.voiceoverRanges = project.voiceoverRanges();
            input.voiceoverMode = project.voiceoverOriginal.value_or(VoiceoverOriginal::normal);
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
