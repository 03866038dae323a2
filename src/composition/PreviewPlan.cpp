#include "composition/PreviewPlan.h"

#include "base/Cancelled.h"
#include "camera/types/VideoFramingAspect.h"
#include "composition/CameraTimelines.h"
#include "composition/EditorError.h"
#include "composition/EditorVideo.h"
#include "composition/MovieCaptions.h"
#include "model/EditingProject.h"
#include "render/effects/AnnotationRenderer.h"
#include "render/effects/FrameEffects.h"

#include <algorithm>
#include <cmath>

namespace vido::EditorVideo {

std::shared_ptr<const VideoComposition> makePreviewPlan(const MediaServices& services, const MediaAsset& asset,
                                                        const EditingProject& project,
                                                        std::shared_ptr<PreviewFrameMetrics> metrics,
                                                        std::shared_ptr<const CameraMaskCache> maskCache,
                                                        std::stop_token stop)
{
    auto effects = std::make_shared<const FrameEffects>(project, std::nullopt, QHash<QString, KeyboardPolicy::Layout>());
    throwIfStopped(stop);
    if (!effects->needsRendering() && !project.camera && !project.framing && !metrics)
        return nullptr;

    const Composition timeline = asset.asComposition();
    const QList<const CompositionTrack*> videoTracks = timeline.tracks(media::TrackKind::video);
    const auto screen = asset.movie.track(media::TrackKind::video);
    if (videoTracks.isEmpty() || !screen)
        throw EditorError(EditorError::Kind::noVideo);
    const std::optional<int> cameraTrack =
        project.camera && videoTracks.size() > 1 ? std::optional(videoTracks[1]->id) : std::nullopt;

    auto composition = std::make_shared<VideoComposition>();
    const VideoFraming framing = project.framing.value_or(VideoFraming());
    const QSizeF sourceSize(screen->displaySize());
    const QRectF crop = effects->cropRect(QRectF(QPointF(0, 0), sourceSize));
    composition->renderSize =
        FramingAspect::renderSize(framing.aspect, crop.size(), std::nullopt).toSize();
    composition->frameDuration = MediaTime(1, frameRate({}, screen->nominalFrameRate));
    composition->compositor = CompositorKind::rgbaPreview;
    composition->mattes = services.cameraMattes;

    auto instruction = std::make_shared<CameraFrameInstruction>();
    instruction->timeRange = {MediaTime::zero(), asset.duration()};
    instruction->screenID = videoTracks.first()->id;
    instruction->cameraID = cameraTrack;
    instruction->effects = effects;
    instruction->camera = project.camera;
    instruction->framing = framing;
    instruction->frameDuration = composition->frameDuration.seconds();
    instruction->metrics = std::move(metrics);
    instruction->maskCache = maskCache;
    instruction->layers = services.canvas;
    if (project.camera && cameraTrack && project.camera->needsAdvancedRendering() && services.cameraTimelines) {
        // The preview's output time is the composition's: no segments, from 0.
        const CursorTiming timing({}, {MediaTime::zero(), asset.duration()});
        instruction->cameraTimeline =
            services.cameraTimelines->timeline(project, *effects, framing, timing, composition->renderSize, sourceSize,
                                               instruction->frameDuration, maskCache, nullptr, stop);
        throwIfStopped(stop);
    }
    composition->instructions = {instruction};
    return composition;
}

std::shared_ptr<const VideoComposition> withAnnotationsOf(const VideoComposition& composition,
                                                          const EditingProject& project)
{
    auto redrawn = std::make_shared<VideoComposition>(composition);
    // Instructions sharing their effects keep sharing the new ones.
    QHash<const FrameEffects*, std::shared_ptr<const FrameEffects>> replaced;
    for (auto& instruction : redrawn->instructions) {
        if (!instruction || !instruction->effects)
            continue;
        auto& effects = replaced[instruction->effects.get()];
        if (!effects) {
            auto copy = std::make_shared<FrameEffects>(*instruction->effects);
            copy->annotations = AnnotationRenderer::create(project, copy->timing);
            effects = copy;
        }
        auto changed = std::make_shared<CameraFrameInstruction>(*instruction);
        changed->effects = effects;
        instruction = changed;
    }
    return redrawn;
}

QSize stageSize(QSize renderSize, QSize surface)
{
    if (surface.isEmpty() || (surface.width() >= renderSize.width() && surface.height() >= renderSize.height()))
        return renderSize;
    const double scale =
        std::min(double(surface.width()) / renderSize.width(), double(surface.height()) / renderSize.height());
    return QSize(std::max(1, int(std::lround(renderSize.width() * scale))),
                 std::max(1, int(std::lround(renderSize.height() * scale))));
}

std::shared_ptr<const VideoComposition> atStageSize(const VideoComposition& composition, QSize size)
{
    auto resized = std::make_shared<VideoComposition>(composition);
    resized->renderSize = size;
    for (auto& instruction : resized->instructions) {
        if (!instruction || !instruction->captions)
            continue;
        auto changed = std::make_shared<CameraFrameInstruction>(*instruction);
        changed->captions = instruction->captions->resized(size);
        instruction = changed;
    }
    return resized;
}

} // namespace vido::EditorVideo
