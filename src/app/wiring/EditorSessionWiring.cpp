#include "app/wiring/EditorSessionWiring.h"

#include "app/shell/core/WelcomeProjects.h"
#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/session/AudioAnalysisPart.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "camera/session/CameraFacet.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ui/EditorFilePanels.h"
#include "export/session/ExportSessionServices.h"
#include "looks/PresetLibrary.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/session/PrivacySession.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/session/EditorSpeechService.h"
#include "store/ui/ConfirmOnWindow.h"

namespace vido {

void installEditorSession(const MediaServices& media, ExportQueue& exportQueue, PresetLibrary& presets)
{
    EditorSessionServices editorServices;
    editorServices.media = media;
    EditorFilePanels::install(editorServices);
    ExportSessionServices::install(editorServices, exportQueue, std::make_shared<media::FFmpegProber>());
    editorServices.confirmOnWindow = &confirmOnWindow;
    editorServices.rememberRecent = [](const QString& movie) { WelcomeProjects::remember(SettingsStore::shared(), movie); };
    editorServices.openAudioFolder = &AudioCacheResidency::openFolder;
    editorServices.closeAudioFolder = &AudioCacheResidency::closeFolder;
    editorServices.readAudioOverview = [](QString movie, double length, std::stop_token stop) {
        return AudioOverviewReader::load(std::move(movie), std::nullopt, length, std::move(stop));
    };
    editorServices.speech = std::make_shared<EditorSpeechService>();
    editorServices.captionLanguages = captionLanguages;
    // The stage's preview player.
    editorServices.player = [media](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        return std::make_unique<EditorPlayback>(host, media);
    };
    // Privacy scans after a take and from the privacy window.
    editorServices.startPrivacyScan = [](const SessionFacet& session) {
        PrivacySession::startScan(session, PrivacySession::defaultWorkers());
    };
    editorServices.applyDefaultLook = [&presets](EditingProject& project) { presets.startAndApplyDefaultLook(project); };
    EditorSession::installSharedServices(std::move(editorServices));
    // Every opened movie's audio overview is read, whether a view has asked
    // for the analysis yet or not.
    AudioAnalysisFacet(EditorSession::shared()).analysis();
    // The preview's audio render progress shows from the first opened movie on.
    AudioFacet(EditorSession::shared()).previewAudio();
    // The camera's part takes the preview player's camera outputs from the
    // first opened movie on, whether a camera view has been shown yet or not.
    CameraFacet(EditorSession::shared()).camera();
}

} // namespace vido
