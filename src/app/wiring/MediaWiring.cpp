#include "app/wiring/MediaWiring.h"

#include "annotations/ProjectAnnotationRenderer.h"
#include "audio/engine/mix/AudioEngineServices.h"
#include "camera/matte/CameraMatteServices.h"
#include "camera/render/CameraRenderServices.h"
#include "chapters/ChapterServices.h"
#include "guides/StepBuilder.h"
#include "speech/captions/CaptionServices.h"
#include "store/LegacySteps.h"

namespace vido {

MediaServices installMediaServices()
{
    ProjectAnnotationRenderer::installForProcess();
    MediaServices services;
    installCameraRenderServices(services);
    installCameraMatteServices(services);
    installAudioEngineServices(services);
    installCaptionServices(services);
    installChapterServices(services);
    ProjectMetadata::installLegacyStepBuilder([](const InputRecording& input, StepDocument::Language language) {
        return StepBuilder::build(input, language, {});
    });
    return services;
}

} // namespace vido
