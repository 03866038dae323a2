#include "audio/engine/mix/AudioEngineServices.h"

#include "audio/engine/cache/NativeAudioFileReader.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "audio/engine/mix/VoiceoverMix.h"
#include "composition/EditedAudio.h"
#include "composition/MediaServices.h"
#include "composition/VoiceoverTracks.h"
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

class EngineVoiceovers final : public VoiceoverTracks {
public:
    QSet<int> insertForPreview(EditorVideo::RenderPlan& plan, const EditingProject& project, const QString& url,
                               bool bypass, const std::optional<QString>& solo, Progress progress,
                               std::stop_token stop) const override
    {
        return insertVoiceovers(plan, project, url, bypass, solo, progress, stop);
    }

    QSet<int> insertForExport(EditorVideo::RenderPlan& plan, const EditingProject& project,
                              const std::optional<QString>& source, const std::optional<QString>& stem,
                              std::stop_token stop) const override
    {
        return insertVoiceovers(plan, project, source, false, stem, [](double) {}, stop);
    }
};

class EngineEditedAudio final : public EditedAudio {
public:
    std::pair<MediaAsset, std::optional<int>> renderedAsset(const MediaAsset& movie, const QString& url,
                                                            const EditingProject& project,
                                                            const std::optional<QString>& solo,
                                                            const Progress& progress, bool bypass,
                                                            std::stop_token stop) const override
    {
        const auto result = AudioRenderCache::renderedAsset(movie, url, project, solo, progress, bypass, stop);
        return std::pair(result.asset, result.musicTrack);
    }

    bool hasMissingRenders(const QString& url, const EditingProject& project, int audioTracks,
                           const std::optional<QString>& solo) const override
    {
        return AudioRenderCache::hasMissingRenders(url, project, audioTracks, solo);
    }

    void splitAtSeams(Composition& composition, const MediaAsset& source, const EditingProject& project,
                      const QList<EditorVideo::Segment>& segments, std::optional<int> musicTrack) const override
    {
        EditorAudio::splitAtSeams(composition, source, project.fillerCuts.value_or(QList<CutRange>()), segments,
                                  musicTrack);
    }

    std::shared_ptr<const AudioMixProcessor> audioMix(const MediaAsset& asset,
                                                      const AudioMixRequest& request) const override
    {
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
    }

    EditorVideo::RenderPlan masteredPlan(const EditorVideo::RenderPlan& plan,
                                         std::shared_ptr<const AudioMixProcessor> mix, const EditingProject& project,
                                         const QString& url, const std::optional<QString>& solo,
                                         std::stop_token stop) const override
    {
        return AudioWorkshopMix::masteredPlan(plan, std::move(mix), project, url, solo, stop);
    }

    bool isLevelLimited(const MediaAsset& asset) const override { return AudioWorkshopMix::isLevelLimited(asset); }
};

} // namespace

void installAudioEngineServices(MediaServices& services)
{
    NativeAudioFileReader::install();
    services.audio = std::make_shared<EngineEditedAudio>();
    services.voiceovers = std::make_shared<EngineVoiceovers>();
}

} // namespace vido
