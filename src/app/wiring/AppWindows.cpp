#include "annotations/ui/AnnotationCanvas.h"
#include "annotations/ui/AnnotationLane.h"
#include "annotations/ui/AnnotationToolbar.h"
#include "app/shell/core/OpenRequests.h"
#include "app/wiring/AppShell.h"
#include "app/wiring/DesktopRecording.h"
#include "audio/effects/AudioEffectsPanel.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "camera/ui/TimelineCameraLane.h"
#include "chapters/ui/ChapterLane.h"
#include "commands/palette/EditorCommandList.h"
#include "commands/palette/ui/EditorCommandPalette.h"
#include "editor/inspectors/CropPlacementOverlay.h"
#include "editor/inspectors/EditorInspector.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/session/EditorSession.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/timeline/TimelineSuggestions.h"
#include "editor/window/EditorView.h"
#include "export/MovieExportJobs.h"
#include "export/ui/AudioExportSheet.h"
#include "export/ui/ExportQueueResults.h"
#include "export/ui/ExportQueueWindow.h"
#include "export/ui/ExportSummary.h"
#include "export/ui/ReelPreviewViews.h"
#include "guides/ui/GuideEditor.h"
#include "looks/ui/PresetPanel.h"
#include "platform/desktop/FileReveal.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tts/EspeakSynthesizer.h"
#include "privacy/session/PrivacySession.h"
#include "privacy/ui/PrivacyPanel.h"
#include "recording/ui/RecorderView.h"
#include "recording/ui/RecordingControls.h"
#include "speech/captions/ui/CaptionLane.h"
#include "speech/transcription/EditorSpeech.h"
#include "speech/ui/TranscriptPanel.h"
#include "store/ui/LibraryView.h"
#include "teleprompter/ui/ScriptStudio.h"
#include "voiceover/ui/VoiceoverLane.h"
#include "voiceover/ui/VoiceoverSheet.h"

namespace vido {

void AppShell::registerWindows()
{
    WindowRegistry& windows = app_->windows();
    const auto openWindow = [this](WindowId id) { AppShell::openWindow(id); };
    Recorder& recorder = recording_.recorder;
    windows.registerContent(WindowId::library, [this, &recorder, openWindow] {
        auto* library = new LibraryView({.recorder = recorder,
                                         .editor = &shellEditor_,
                                         .recovery = &recording_.recoverer,
                                         .openWindow = openWindow,
                                         .startPresetLibrary = [this] { presets_.startIfNeeded(); },
                                         .media = libraryMedia_,
                                         .underTestHarness = underTestHarness_});
        QObject::connect(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject, library,
                         &LibraryView::openProject);
        return library;
    });
    windows.registerContent(WindowId::recorder, [this, &recorder, openWindow] {
        return new RecorderView({.recorder = recorder,
                                 .openWindow = openWindow,
                                 .editor = &shellEditor_,
                                 .reveal = revealInFileManager,
                                 .requestQuit = [this] { app_->requestQuit(); },
                                 .showSpeakerNotes = [this] { recording_.speakerNotes.show(); },
                                 .resizeWindow =
                                     [&recorder](QSize points, bool custom) {
                                         recorder.resizeSelectedWindow(points.width(), points.height(), custom);
                                     },
                                 .recordingControls = [&recorder](QWidget* parent) -> QWidget* {
                                     return new RecordingControls(recorder, parent);
                                 }});
    });
    // Export views: the queue window, the export sheet and the finished sheets.
    windows.registerContent(WindowId::exports, [this] {
        return new ExportQueueWindow(exportQueue_, revealInFileManager);
    });
    windows.registerContent(WindowId::scripts, [this, &recorder] {
        return new ScriptStudio({.recorder = recorder,
                                 .editor = EditorSession::shared(),
                                 .prompt = recording_.teleprompter,
                                 .settings = SettingsStore::shared(),
                                 .chooseFile = &ScriptStudio::chooseScriptFile,
                                 .defaultLanguage = EditorSpeech::defaultLanguage()});
    });
    windows.registerContent(WindowId::privacy, [] {
        return new PrivacyPanel(EditorSession::shared(), PrivacySession::defaultWorkers());
    });
    // The audio workshop, made afresh each time its window opens; its export
    // sheet queues into the export queue.
    WorkshopViewParts workshopParts;
    workshopParts.commands = &shell_.commands();
    workshopParts.effectsPanel = [](AudioWorkshopModel& model, QWidget* parent) -> QWidget* {
        return new AudioEffectsPanel(model, SettingsStore::shared(), parent);
    };
    workshopParts.audioExportSheet = [this](const SessionFacet& session, const QList<WorkshopTrack>& tracks,
                                            std::optional<std::pair<double, double>> selection,
                                            QWidget* parent) -> QDialog* {
        QList<AudioExportPlan::Track> rows;
        for (const WorkshopTrack& track : tracks)
            rows.push_back({track.id, track.title});
        AudioExportSheet::Services sheet{
            .source =
                [mediaServices = session.services().media](const QString& movie, const EditingProject& project) {
                    return MovieExportJobs::source(mediaServices, movie, project, std::make_shared<media::FFmpegProber>());
                },
            .enqueue = [this](const QList<ExportRequest>& requests) { exportQueue_.enqueue(requests); },
            .chooseFolder = &AudioExportSheet::chooseFolderInPanel};
        return new AudioExportSheet(session, rows, selection, std::move(sheet), parent);
    };
    windows.registerContent(WindowId::audio, [this, workshopParts] {
        return new AudioWorkshopView(EditorSession::shared(), recording_.prober, workshopParts);
    });
    windows.registerContent(WindowId::editor, [this] { return editorWindow(); });
}

QWidget* AppShell::editorWindow()
{
    const auto openWindow = [this](WindowId id) { AppShell::openWindow(id); };
    EditorWindowServices editorWindow{
        .openWindow = openWindow,
        .startPresetLibrary = [this] { presets_.startIfNeeded(); },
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
                      rows.camera = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* {
                          return new TimelineCameraLane(editor, row);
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
                  .exportSummary = [openWindow](EditorSession& session, QWidget* parent) -> QDialog* {
                      return new ExportSummary(session, [openWindow] { openWindow(WindowId::exports); }, parent);
                  },
                  .safeZones = [](EditorSession& session, QWidget* parent) -> QWidget* {
                      return new ReelPreviewOverlay(session, parent);
                  },
                  .reelPicker = [](EditorSession& session, QWidget* parent) -> QWidget* {
                      return new ReelPreviewPicker(session, parent);
                  }},
        .exportResults = std::make_unique<ExportQueueResults>(exportQueue_, finishedServices_)};
    // The sheet "Design-Vorlagen".
    editorWindow.parts.presets = [this](EditorSession& session, QWidget* parent) -> QDialog* {
        return new PresetPanel(session, presets_, PresetPanelFiles::dialogs(),
                               [this, parent] { chooseTeamFolder(presets_, parent); }, parent);
    };
    // The guide sheet, opened by the steps tab.
    editorWindow.parts.guide = [](EditorSession& session, QWidget* parent) -> QDialog* {
        return new GuideEditor(session, GuideEditor::installed(session), parent);
    };
    // The stage's crop frame.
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
    editorWindow.parts.palette = [this](EditorSession& session, QWidget* parent) -> QWidget* {
        static const QList<EditorCommand> commands =
            allEditorCommands(shell_.commands(), InspectorTabs::shared().catalogue());
        return new EditorCommandPalette(session, SettingsStore::shared(), commands, parent);
    };
    // The transcript panel at the left of the main row.
    editorWindow.parts.transcript = [this](EditorSession&, QWidget* parent) -> QWidget* {
        return new TranscriptPanel(transcriptState_, parent);
    };
    // The trim controls' command buttons run their keys' commands.
    editorWindow.parts.commands = &shell_.commands();
    // The toolbar's live badge and export-queue badge.
    editorWindow.recorder = &recording_.recorder;
    editorWindow.exports = &shellExports_;
    return new EditorView(EditorSession::shared(), previewSettings_, std::move(editorWindow));
}

} // namespace vido
