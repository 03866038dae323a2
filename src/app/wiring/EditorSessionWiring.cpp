#include "app/wiring/EditorSessionWiring.h"

#include "app/shell/core/WelcomeProjects.h"
#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/session/AudioAnalysisPart.h"
#include "audio/session/MusicPart.h"
#include "audio/session/PreviewAudioPart.h"
#include "camera/session/CameraPart.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ui/EditorFilePanels.h"
#include "export/session/ExportSessionServices.h"
#include "looks/PresetLibrary.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/session/PrivacyPart.h"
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
    ExportSessionServices::install(editorServices, exportQueue);
    editorServices.confirmOnWindow = &confirmOnWindow;
    editorServices.rememberRecent = [](const QString& movie) { WelcomeProjects::remember(SettingsStore::shared(), movie); };
    editorServices.openAudioFolder = &AudioCacheResidency::openFolder;
    editorServices.closeAudioFolder = &AudioCacheResidency::closeFolder;
    editorServices.speech = std::make_shared<EditorSpeechService>();
    // The stage's preview player.
    editorServices.player = [media](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        return std::make_unique<EditorPlayback>(host, media);
    };
    editorServices.applyDefaultLook = [&presets](EditingProject& project) { presets.startAndApplyDefaultLook(project); };
    EditorSession::installSharedServices(std::move(editorServices));

    const SessionFacet session(EditorSession::shared());
    AudioAnalysisPart::install(session, {.readAudioOverview = [](QString movie, double length, std::stop_token stop) {
                                   return AudioOverviewReader::load(std::move(movie), std::nullopt, length, std::move(stop));
                               }});
    PreviewAudioPart::install(session);
    session.installPart<MusicPart>({.openAudioPanel = [] {
        return EditorFilePanels::choose(EditorFilePanels::makeAudioPanel());
    }});
    CameraPart::install(session, {.openImagePanel = [] {
                            return EditorFilePanels::choose(EditorFilePanels::makeImagePanel());
                        }});
    ExportSessionServices::installPart(session, exportQueue, std::make_shared<media::FFmpegProber>(),
                                      {.captionLanguages = captionLanguages});
    // Privacy scans after a take and from the privacy window.
    session.installPart<PrivacyPart>({.startScan = [](const SessionFacet& scanned) {
        PrivacySession::startScan(scanned, PrivacySession::defaultWorkers());
    }});
}

} // namespace vido
