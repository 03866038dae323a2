#include "app/wiring/MediaWiring.h"

#include "annotations/ProjectAnnotationRenderer.h"
#include "audio/engine/mix/AudioEngineServices.h"
#include "camera/matte/CameraMatteServices.h"
#include "camera/render/CameraRenderServices.h"
#include "chapters/ChapterTimeline.h"
#include "chapters/ChapterTrack.h"
#include "composition/ExportServices.h"
#include "composition/MediaServices.h"
#include "guides/StepBuilder.h"
#include "model/EditingProject.h"
#include "speech/captions/CaptionServices.h"
#include "store/LegacySteps.h"

namespace vido {

void installMediaServices()
{
    ProjectAnnotationRenderer::installForProcess();
    // Exported movies get their chapter and subtitle tracks written in place.
    MediaServices services = *MediaServices::current();
    auto exports = services.exports ? std::make_shared<ExportServices>(*services.exports)
                                    : std::make_shared<ExportServices>();
    exports->resolveChapters = [](const EditingProject& project, const MediaTimeRange& range) {
        return ChapterTimeline::makeWords(project, range).resolve(project.chapters->markers);
    };
    exports->writeTextTracks = [](const QList<ResolvedChapter>& chapters,
                                  const QList<SubtitleTrack>& subtitles, const QString& path,
                                  const std::optional<QString>& language) {
        ChapterTrack::write(chapters, subtitles, path, language);
    };
    services.exports = std::move(exports);
    installCameraRenderServices(services);
    installCameraMatteServices(services);
    installAudioEngineServices(services);
    installCaptionServices(services);
    MediaServices::install(std::move(services));
    ProjectMetadata::installLegacyStepBuilder([](const InputRecording& input, StepDocument::Language language) {
        return StepBuilder::build(input, language, {});
    });
}

} // namespace vido
