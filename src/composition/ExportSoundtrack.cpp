#include "composition/ExportSoundtrack.h"

#include "base/Cancelled.h"
#include "composition/EditedAudio.h"
#include "composition/VoiceoverTracks.h"
#include "platform/media/MediaProber.h"

namespace vido::EditorVideo {

Soundtrack makeSoundtrack(const SoundtrackRequest& request, const EditingProject& project, const MediaTimeRange& range,
                          const VideoExportSettings& settings, std::stop_token stop)
{
    const MediaServices& services = request.services;
    const EditedAudio* sound = services.audio.get();

    Soundtrack result;
    RenderPlan& plan = result.plan;
    plan = makeRenderPlan(request.asset, project, range, settings,
                          {.musicTrack = request.musicTrack,
                           .forWriter = true,
                           .alwaysCompose = true,
                           .maskCache = request.maskCache,
                           .services = services},
                          stop);
    const std::optional<int> musicTrack = EditorVideo::musicTrack(plan, request.musicTrack);
    if (!plan.asset.isComposition())
        plan.asset.composition = std::make_shared<const Composition>(plan.asset.asComposition());

    QSet<int> voiceovers;
    if (!request.silent && services.voiceovers)
        voiceovers = services.voiceovers->insertForExport(plan, project, request.sourceURL, request.stem, stop);

    std::optional<int> clickTrack;
    if (!request.silent && !request.stem && project.pointerStyle && project.pointerStyle->clickSound) {
        const double frameDuration = plan.composition ? plan.composition->frameDuration.seconds() : 1.0 / 60;
        result.clicks = CursorAudio::renderClickTrack(*project.pointerStyle->clickSound, *project.pointerStyle,
                                                      project.clicks, plan.timing(), frameDuration, stop);
        if (result.clicks) {
            CursorAudio::InsertedTrack inserted = CursorAudio::insertClickTrack(
                *result.clicks, *plan.asset.composition, plan.range.start, media::FFmpegProber(), stop);
            plan.asset.composition = std::make_shared<const Composition>(std::move(inserted.composition));
            clickTrack = inserted.trackId;
        }
    }

    if (sound)
        result.mix = sound->audioMix(plan.asset, {.project = &project,
                                                  .rendered = true,
                                                  .legacySettings = !request.audioPrepared,
                                                  .musicTrack = musicTrack,
                                                  .segments = plan.segments,
                                                  .clickTrack = clickTrack,
                                                  .voiceoverTracks = voiceovers});

    const bool master = request.alwaysMaster || project.hasAudioEdits();
    if (!request.silent && request.sourceURL && master && sound) {
        plan = sound->masteredPlan(plan, std::move(result.mix), project, *request.sourceURL, request.stem, stop);
        result.mix.reset();
    }
    throwIfStopped(stop);
    return result;
}

} // namespace vido::EditorVideo
