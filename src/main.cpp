#include "annotations/ProjectAnnotationRenderer.h"
#include "annotations/ui/AnnotationCanvas.h"
#include "annotations/ui/AnnotationLane.h"
#include "annotations/ui/AnnotationMenu.h"
#include "annotations/ui/AnnotationToolbar.h"
#include "app/shell/BrisktallowApp.h"
#include "audio/effects/AudioEffectsPanel.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopCommands.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "app/shell/IdleServices.h"
#include "app/shell/ShellCommands.h"
#include "app/shell/core/ApplicationFolders.h"
#include "app/shell/core/BuildInfo.h"
#include "app/shell/core/OpenRequests.h"
#include "app/shell/core/WelcomeProjects.h"
#include "app/wiring/EditorCommandWiring.h"
#include "app/wiring/RecorderDialogBoxes.h"
#include "app/wiring/ShellEditorAdapter.h"
#include "app/wiring/ShellExportQueueAdapter.h"
#include "app/wiring/ShellRecorderAdapter.h"
#include "app/wiring/X11SegmentInputRecorder.h"
#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/mix/AudioEngineServices.h"
#include "audio/engine/mix/AudioLeveling.h"
#include "camera/capture/CameraWebcamCapture.h"
#include "camera/matte/CameraMatteServices.h"
#include "camera/matte/LiveCameraMasks.h"
#include "camera/render/CameraRenderServices.h"
#include "chapters/ChapterTimeline.h"
#include "chapters/ChapterTrack.h"
#include "chapters/SystemChapterModel.h"
#include "chapters/ui/ChapterInspector.h"
#include "chapters/ui/ChapterLane.h"
#include "composition/ExportServices.h"
#include "composition/MediaServices.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/inspectors/CropPlacementOverlay.h"
#include "editor/inspectors/EditorInspector.h"
#include "commands/EditorCommandList.h"
#include "commands/ui/CommandKeyScope.h"
#include "commands/ui/EditorCommandPalette.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/session/EditorSession.h"
#include "editor/session/ui/EditorFilePanels.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/timeline/TimelineSuggestions.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "export/ExportCapacity.h"
#include "export/MovieExportJobs.h"
#include "export/session/ExportSessionServices.h"
#include "export/ui/AudioExportSheet.h"
#include "export/ui/ExportFinishedServices.h"
#include "export/ui/ExportQueueResults.h"
#include "export/ui/ExportQueueWindow.h"
#include "export/ui/ExportSummary.h"
#include "export/ui/ReelPreviewViews.h"
#include "guides/AccessibleStepTargetSampler.h"
#include "guides/StepBuilder.h"
#include "guides/ui/GuideEditor.h"
#include "guides/ui/StepsTab.h"
#include "input/RecordingShortcut.h"
#include "looks/PresetLibrary.h"
#include "looks/ui/PresetPanel.h"
#include "model/EditingProject.h"
#include "platform/capture/WindowSizer.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/speech/PocketSphinxRecognizer.h"
#include "platform/desktop/FileReveal.h"
#include "platform/diagnostics/CrashSignals.h"
#include "platform/diagnostics/HangWatchdog.h"
#include "platform/input/DisplayAnswers.h"
#include "privacy/session/PrivacySession.h"
#include "privacy/ui/PrivacyPanel.h"
#include "platform/fs/RuntimeFolder.h"
#include "platform/input/X11WindowServer.h"
#include "platform/instance/SingleInstance.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "platform/translate/ApertiumTranslation.h"
#include "recording/SystemPermissions.h"
#include "recording/ui/CaptureOverlay.h"
#include "recording/ui/DesktopCoverWindow.h"
#include "recording/ui/LiveDrawingPanel.h"
#include "recording/ui/RecorderView.h"
#include "recording/ui/SpeakerNotesPanel.h"
#include "speech/transcription/EditorSpeech.h"
#include "teleprompter/LocalPromptSpeech.h"
#include "teleprompter/Teleprompter.h"
#include "teleprompter/ui/PromptWindow.h"
#include "teleprompter/ui/ScriptStudio.h"
#include "recording/ui/x11/X11OverlayScreens.h"
#include "recording/TakeRecoverer.h"
#include "speech/captions/CaptionServices.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionLane.h"
#include "speech/captions/ui/CaptionsInspector.h"
#include "speech/session/EditorSpeechService.h"
#include "speech/transcript/EditorTranscript.h"
#include "speech/ui/TranscriptCommands.h"
#include "speech/ui/TranscriptPanel.h"
#include "recording/ui/CustomWindowSizeDialog.h"
#include "recording/ui/RecordingControls.h"
#include "recording/ui/RecordingHUDPanel.h"
#include "store/LegacySteps.h"
#include "store/RecordingHotKeys.h"
#include "input/ui/KeyboardInspector.h"
#include "store/ui/ConfirmOnWindow.h"
#include "store/ui/LibraryView.h"
#include "ui/kit/AppStyle.h"
#include "ui/kit/QtTexts.h"
#include "platform/tts/EspeakSynthesizer.h"
#include "voiceover/ui/VoiceoverLane.h"
#include "voiceover/ui/VoiceoverSheet.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace vido;
    // Crash and hang reports wait here until the next launch takes them in.
    const QString pendingDiagnostics = LocalDiagnostics::defaultFolder() + QStringLiteral("/pending");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    CrashSignals::install(pendingDiagnostics, BuildInfo::version().toUtf8());
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BRISKTALLOW Vido"));
    QApplication::setDesktopFileName(QStringLiteral("brisktallow-vido"));
    // The interface is German throughout, so its numbers are too, whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!installGermanQtTexts())
        qWarning("Qt's German texts are not installed; its panels speak English.");

    const QList<QUrl> launchUrls = urlsFromArguments(QApplication::arguments().mid(1), QDir::currentPath());
    SingleInstance instance(SingleInstance::defaultSocketPath());
    QStringList forwarded;
    for (const QUrl& url : launchUrls)
        forwarded.append(url.toString(QUrl::FullyEncoded));
    if (instance.forwardToRunningInstance(forwarded))
        return 0;
    instance.listen();
    RuntimeFolder::removeLeftovers();

    ProjectAnnotationRenderer::installForProcess();
    {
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
    }
    ProjectMetadata::installLegacyStepBuilder([](const InputRecording& input, StepDocument::Language language) {
        return StepBuilder::build(input, language, {});
    });
    applyAppStyle(app);
    const bool underTestHarness = runningUnderTestHarness();
    if (underTestHarness) {
        // End-to-end checks read the posted URLs from standard output.
        QObject::connect(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject, [](const QUrl& url) {
            std::printf("openBrisktallowProject %s\n", url.toString(QUrl::FullyEncoded).toUtf8().constData());
            std::fflush(stdout);
        });
    }

    // The look presets: one library, started by the first window or take that needs it.
    PresetLibrary presets(SettingsStore::shared(), resourcesFolder() + QStringLiteral("/Nebula.btpreset"));
    const auto applyDefaultLook = [&presets](EditingProject& project) {
        presets.startIfNeeded();
        presets.applyDefaultLook(project);
    };
    X11CaptureService capture;
    SystemPermissions permissions(capture);
    RecorderDialogBoxes dialogs;
    const media::FFmpegProber prober;
    Recorder::Services recording(capture, SettingsStore::shared(), permissions, dialogs, prober);
    recording.videosFolder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    recording.ownPid = QCoreApplication::applicationPid();
    RecordingHUDPanel hud;
    recording.hud = &hud;
    X11WindowSizer windowSizer;
    recording.windowSizer = &windowSizer;
    CustomWindowSizeQuestion windowSizeDialog;
    recording.windowSizeDialog = &windowSizeDialog;
    // Click targets of step recording, read over the accessibility bus.
    static AccessibleStepTargetSampler stepTargets(AccessibleElements::real(), makeX11WindowServer, getpid());
    LiveDrawingPanel liveDrawing(SettingsStore::shared(), QCoreApplication::applicationPid());
    recording.liveDrawing = &liveDrawing;
    recording.shortcuts = &RecordingShortcut::shared();
    SpeakerNotesPanel speakerNotes;
    recording.speakerNotes = &speakerNotes;
    DesktopCoverWindow desktopCover(capture);
    recording.desktopCover = &desktopCover;
    recording.inputRecorders = [](InputRecorder::Config config) -> std::unique_ptr<SegmentInputRecorder> {
        return std::make_unique<X11SegmentInputRecorder>(std::move(config), stepTargets);
    };
    X11OverlayScreens overlayScreens;
    recording.overlays = [&capture, &overlayScreens]() -> std::unique_ptr<CaptureOverlay> {
        return std::make_unique<ui::CaptureOverlay>(capture, overlayScreens, QCoreApplication::applicationPid());
    };
    recording.webcams = [&capture]() -> std::unique_ptr<WebcamCapture> {
        return std::make_unique<CameraWebcamCapture>(CameraWebcamCapture::deviceOpener(capture), CameraWebcamCapture::Timer(),
                                                     std::make_shared<LiveCameraMasks>());
    };
    recording.levelAudio = [](const QString& movie) { return AudioLeveling::level(movie); };
    recording.reveal = &revealInFileManager;
    // The teleprompter over takes; it asks the recorder's phase for its preview.
    Recorder* promptRecorder = nullptr;
    speech::PocketSphinxRecognizer promptRecognizer;
    LocalPromptSpeech promptSpeech({.recognizer = promptRecognizer,
                                    .microphoneAccess = [&capture] { return !capture.microphones().isEmpty(); },
                                    .openMicrophone = &LocalPromptSpeech::defaultMicrophone});
    Teleprompter teleprompter(PromptWindow::services(
        SettingsStore::shared(), RecordingShortcut::shared(),
        [&promptRecorder] { return promptRecorder ? promptRecorder->phase() : RecorderPhase::ready; }, &promptSpeech,
        EditorSpeech::defaultLanguage()));
    recording.teleprompter = &teleprompter;
    recording.applyDefaultLook = applyDefaultLook;
    Recorder recorder(std::move(recording));
    promptRecorder = &recorder;
    liveDrawing.attach(recorder);
    speakerNotes.attach(recorder);
    TakeRecoverer recoverer(prober);
    ShellRecorderAdapter shellRecorder(recorder);

    ExportQueue exportQueue(ExportCapacity::current(), MovieExportJobs::make());
    EditorSessionServices editorServices;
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
    editorServices.player = [](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        return std::make_unique<EditorPlayback>(host);
    };
    // Privacy scans after a take and from the privacy window.
    editorServices.startPrivacyScan = [](EditorSession& session) {
        PrivacySession::startScan(session, PrivacySession::defaultWorkers());
    };
    editorServices.applyDefaultLook = applyDefaultLook;
    EditorSession::installSharedServices(std::move(editorServices));
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    DisplayAnswers displayAnswers;
    HangWatchdog watchdog(pendingDiagnostics, BuildInfo::version().toUtf8(),
                          [&displayAnswers] { return displayAnswers.answeredLastQuestion(); });
#endif
    IdleServices idle;
    ShellServices services = idle.services();
    ShellExportQueueAdapter shellExports(exportQueue);
    services.exports = &shellExports;
    ShellEditorAdapter shellEditor(EditorSession::shared());
    services.editor = &shellEditor;
    services.recorder = &shellRecorder;
    EditorPreviewSettings previewSettings(SettingsStore::shared(), EditorSession::shared());
    // Windows open, and full screen goes over the editor window, once the windows exist.
    BrisktallowApp* windowHost = nullptr;
    ShellCommands shell(services, SettingsStore::shared(), pendingDiagnostics);
    registerEditorCommands(
        shell.commands(), EditorSession::shared(), previewSettings,
        [&windowHost](WindowId id) {
            if (windowHost)
                windowHost->windows().open(id);
        },
        [&windowHost]() -> QWidget* { return windowHost ? windowHost->windows().window(WindowId::editor) : nullptr; });
    registerAnnotationCommands(shell.commands(), EditorSession::shared());
    registerWorkshopCommands(shell.commands(), [&windowHost]() -> AudioWorkshopModel* {
        QWidget* window = windowHost ? windowHost->windows().window(WindowId::audio) : nullptr;
        auto* view = window ? window->findChild<AudioWorkshopView*>() : nullptr;
        return view ? &view->model() : nullptr;
    });
    // The transcript panel's state, kept while the editor window lives; its keys cut the chosen words.
    EditorTranscript transcriptState(EditorSession::shared(), SettingsStore::shared());
    registerTranscriptCommands(shell.commands(), transcriptState);
    // The command palette's actions and generated commands.
    registerEditorActions(shell.commands(), EditorSession::shared(),
                          editorCommandServices(presets, [&windowHost]() -> QWidget* {
                              return windowHost ? windowHost->windows().window(WindowId::editor) : nullptr;
                          }));
    registerGeneratedCommands(shell.commands(), EditorSession::shared());
    registerSheetKeys(shell.commands());
    BrisktallowApp brisktallow(services, shell, SettingsStore::shared(), SettingsStore::olderDomainPath());
    shell.install(brisktallow);
    windowHost = &brisktallow;
    QObject::connect(&brisktallow, &BrisktallowApp::quitApproved, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::messagesReceived, &brisktallow, &BrisktallowApp::handleLaterLaunch);

    const auto openWindow = [&brisktallow](WindowId id) { brisktallow.windows().open(id); };
    RecordingHotKeys::install(RecordingShortcut::shared(), recorder, openWindow);
    brisktallow.windows().registerContent(WindowId::library, [&, openWindow] {
        auto* library = new LibraryView({.recorder = recorder,
                                         .editor = &EditorSession::shared(),
                                         .recovery = &recoverer,
                                         .openWindow = openWindow,
                                         .startPresetLibrary = [&presets] { presets.startIfNeeded(); },
                                         .underTestHarness = underTestHarness});
        QObject::connect(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject, library,
                         &LibraryView::openProject);
        return library;
    });
    brisktallow.windows().registerContent(WindowId::recorder, [&, openWindow] {
        return new RecorderView({.recorder = recorder,
                                 .openWindow = openWindow,
                                 .editor = &EditorSession::shared(),
                                 .reveal = revealInFileManager,
                                 .requestQuit = [&brisktallow] { brisktallow.requestQuit(); },
                                 .showSpeakerNotes = [&speakerNotes] { speakerNotes.show(); },
                                 .resizeWindow =
                                     [&recorder](QSize points, bool custom) {
                                         recorder.resizeSelectedWindow(points.width(), points.height(), custom);
                                     },
                                 .recordingControls = [&recorder](QWidget* parent) -> QWidget* {
                                     return new RecordingControls(recorder, parent);
                                 }});
    });
    // The inspector's tab views: this build's own, then those of other folders.
    registerInspectorTabs(InspectorTabs::shared());
    registerKeyboardTab(InspectorTabs::shared());
    registerCaptionsTab(InspectorTabs::shared(), std::make_shared<ApertiumTranslation>(), SettingsStore::shared());
    // The chapters tab, on the desktop's language model.
    InspectorTabs::shared().add(Inspector::chapters, [](EditorSession& session, const InspectorContext& context) {
        return static_cast<QWidget*>(new ChapterInspector(
            session, [] { return std::make_shared<const SystemChapterModel>(); }, context.parent));
    });
    // The steps tab: no desktop model rewords steps yet, so it says so.
    registerStepsTab(InspectorTabs::shared(),
                     {.availability = [] { return std::make_shared<const SystemChapterModel>(); },
                      .wording = [] { return std::make_shared<const SystemStepLanguageModel>(); }});
    // Export views: the queue window, the export sheet and the finished sheets.
    const media::FFmpegFrameGrabber exportGrabber;
    const ExportFinishedServices finishedServices = ExportFinishedServices::installed(prober, exportGrabber);
    brisktallow.windows().registerContent(WindowId::exports, [&exportQueue] {
        return new ExportQueueWindow(exportQueue, revealInFileManager);
    });
    const EditorViewParts::Sheet exportSheet = [openWindow](EditorSession& session, QWidget* parent) -> QDialog* {
        return new ExportSummary(session, [openWindow] { openWindow(WindowId::exports); }, parent);
    };

    // The audio workshop, made afresh each time its window opens; its export
    // sheet queues into the export queue.
    WorkshopViewParts workshopParts;
    workshopParts.commands = &shell.commands();
    workshopParts.effectsPanel = [](AudioWorkshopModel& model, QWidget* parent) -> QWidget* {
        return new AudioEffectsPanel(model, SettingsStore::shared(), parent);
    };
    workshopParts.audioExportSheet = [&exportQueue](EditorSession& session, const QList<WorkshopTrack>& tracks,
                                                    std::optional<std::pair<double, double>> selection,
                                                    QWidget* parent) -> QDialog* {
        QList<AudioExportPlan::Track> rows;
        for (const WorkshopTrack& track : tracks)
            rows.push_back({track.id, track.title});
        AudioExportSheet::Services sheet{
            .source =
                [](const QString& movie, const EditingProject& project) {
                    return MovieExportJobs::source(movie, project, std::make_shared<media::FFmpegProber>());
                },
            .enqueue = [&exportQueue](const QList<ExportRequest>& requests) { exportQueue.enqueue(requests); },
            .chooseFolder = &AudioExportSheet::chooseFolderInPanel};
        return new AudioExportSheet(session, rows, selection, std::move(sheet), parent);
    };
    brisktallow.windows().registerContent(WindowId::scripts, [&recorder, &teleprompter] {
        return new ScriptStudio({.recorder = recorder,
                                 .editor = EditorSession::shared(),
                                 .prompt = teleprompter,
                                 .settings = SettingsStore::shared(),
                                 .chooseFile = &ScriptStudio::chooseScriptFile,
                                 .defaultLanguage = EditorSpeech::defaultLanguage()});
    });
    brisktallow.windows().registerContent(WindowId::privacy, [] {
        return new PrivacyPanel(EditorSession::shared(), PrivacySession::defaultWorkers());
    });
    brisktallow.windows().registerContent(WindowId::audio, [&prober, workshopParts] {
        return new AudioWorkshopView(EditorSession::shared(), prober, workshopParts);
    });
    brisktallow.windows().registerContent(WindowId::editor, [&, openWindow] {
        EditorWindowServices editorWindow{
            .openWindow = openWindow,
            .startPresetLibrary = [&presets] { presets.startIfNeeded(); },
            .parts = {.inspector = [](EditorSession& session, QWidget* parent) -> QWidget* {
                          return new EditorInspector(session, InspectorTabs::shared(), parent);
                      },
                      .timeline = [openWindow](EditorSession& session, QWidget* parent) -> QWidget* {
                          EditorTimelineServices rows{.openWindow = openWindow};
                          rows.voiceover = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* {
                              return new VoiceoverLane(editor, row);
                          };
                          rows.captions = [](EditorSession& editor, const QString& language,
                                             QWidget* row) -> TimelineLaneView* {
                              return new CaptionLane(editor, language, row);
                          };
                          rows.chapters = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* {
                              return new ChapterLane(editor, row);
                          };
                          // The annotations row.
                          rows.annotations = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* {
                              return new AnnotationLane(editor, row);
                          };
                          return new EditorTimeline(session, std::move(rows), parent);
                      },
                      // The timeline's suggestions in the command row.
                      .suggestions = [](EditorSession& session, QWidget* parent) -> QWidget* {
                          return new TimelineSuggestions(session, parent);
                      },
                      // The voiceover sheet, with its own speech engine.
                      .voiceover = [](EditorSession& session, QWidget* parent) -> QDialog* {
                          return new VoiceoverSheet(session, std::make_shared<tts::EspeakSynthesizer>(), parent);
                      },
                      .exportSummary = exportSheet,
                      .safeZones = [](EditorSession& session, QWidget* parent) -> QWidget* {
                          return new ReelPreviewOverlay(session, parent);
                      },
                      .reelPicker = [](EditorSession& session, QWidget* parent) -> QWidget* {
                          return new ReelPreviewPicker(session, parent);
                      }},
            .exportResults = std::make_unique<ExportQueueResults>(exportQueue, finishedServices)};
        // The sheet "Design-Vorlagen".
        editorWindow.parts.presets = [&presets](EditorSession& session, QWidget* parent) -> QDialog* {
            return new PresetPanel(session, presets, PresetPanelFiles::dialogs(),
                                   [&presets, parent] { chooseTeamFolder(presets, parent); }, parent);
        };
        // The stage's crop frame.
        // The guide sheet, opened by the steps tab.
        editorWindow.parts.guide = [](EditorSession& session, QWidget* parent) -> QDialog* {
            return new GuideEditor(session, GuideEditor::installed(session), parent);
        };
        editorWindow.parts.cropFrame = [](EditorSession& session, QWidget* parent) -> QWidget* {
            return new CropPlacementOverlay(session, parent);
        };
        // The stage's annotation canvas.
        editorWindow.parts.annotationCanvas = [](EditorSession& session, QWidget* parent) -> QWidget* {
            return new AnnotationCanvas(session, parent);
        };
        // The toolbar's annotation menu.
        editorWindow.parts.annotationActions = [](EditorSession& session, QWidget* parent) -> QWidget* {
            return new AnnotationToolbar(session, parent);
        };
        // The command palette over the editor: its list is made once, from the registry's commands and
        // after every tab registered its settings.
        editorWindow.parts.palette = [&shell](EditorSession& session, QWidget* parent) -> QWidget* {
            static const QList<EditorCommand> commands =
                allEditorCommands(shell.commands(), InspectorTabs::shared().catalogue());
            return new EditorCommandPalette(session, SettingsStore::shared(), commands, parent);
        };
        // The transcript panel at the left of the main row.
        editorWindow.parts.transcript = [&transcriptState](EditorSession&, QWidget* parent) -> QWidget* {
            return new TranscriptPanel(transcriptState, parent);
        };
        // The trim controls' command buttons run their keys' commands.
        editorWindow.parts.commands = &shell.commands();
        // The toolbar's live badge and export-queue badge.
        editorWindow.recorder = &recorder;
        editorWindow.exports = &shellExports;
        return new EditorView(EditorSession::shared(), previewSettings, std::move(editorWindow));
    });
    brisktallow.start(underTestHarness, &shell.permissions());
    QTimer::singleShot(0, &brisktallow, [&brisktallow, launchUrls] { brisktallow.openUrls(launchUrls); });
    return app.exec();
}
