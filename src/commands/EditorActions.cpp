#include "commands/EditorCommandList.h"

#include "commands/CommandIds.h"
#include "editor/inspectors/core/CropDraft.h"
#include "editor/inspectors/settings/AudioSettings.h"
#include "editor/session/EditorSession.h"
#include "export/session/VariantEditing.h"
#include "model/ProjectPackage.h"
#include "store/ProjectRename.h"

#include <QCoreApplication>

namespace vido {

namespace {

using Test = EditorCommand::Test;
using Action = EditorCommand::Action;

struct ActionRow {
    const char* id;
    const char* title;
    const char* englishTitle;
    std::optional<Inspector> tab;
    bool needsProject;
    const char* keywords;
    Test own; // none: always
    Action action;
    QString keyOf = {}; // the command whose key does the same
};

Command made(const ActionRow& row, EditorSession& session)
{
    return {.id = QString::fromLatin1(row.id),
            .title = QCoreApplication::translate("EditorCommand", row.title),
            .run = [&session, action = row.action] { action(session); },
            .enabled = row.own ? std::function<bool()>([&session, own = row.own] { return own(session); })
                               : std::function<bool()>(),
            .palette = PaletteEntry{.keywords = QString::fromUtf8(row.keywords),
                                    .tab = row.tab,
                                    .englishTitle = QString::fromUtf8(row.englishTitle),
                                    .needsProject = row.needsProject,
                                    .keyOf = row.keyOf}};
}

bool zoomSelected(const EditorSession& session) { return session.selectedZoom().has_value(); }

// The selected zoom is the first (-1) or last (+1) in time order.
bool selectedAtEnd(const EditorSession& session, int end)
{
    const QList<ZoomSegment> zooms = session.sortedZooms();
    if (!session.selectedZoomID() || zooms.isEmpty())
        return false;
    return (end < 0 ? zooms.first() : zooms.last()).id == *session.selectedZoomID();
}

void exportCaptionsAs(const EditorCommandServices& services, EditorSession& session, CaptionFile format)
{
    if (services.exportCaptions)
        services.exportCaptions(session, format);
}

} // namespace

void registerEditorActions(CommandRegistry& registry, EditorSession& session, const EditorCommandServices& services)
{
    using I = Inspector;
    const Test hasCaptions = [has = services.hasCaptionWords](const EditorSession& s) {
        return has && has(s.project());
    };
    const std::optional<Inspector> none;
    const QList<ActionRow> rows{
        {"action.moreOptions", QT_TRANSLATE_NOOP("EditorCommand", "Mehr Optionen"), "More Options", none, true,
         "advanced options erweitert einstellungen",
         [](const EditorSession& s) { return inspectorHasMoreOptions(s.inspector()); },
         [](EditorSession& s) { s.setMoreOptionsPulse(s.moreOptionsPulse() + 1); }},
        {"action.annotations", QT_TRANSLATE_NOOP("EditorCommand", "Anmerkung hinzufügen"), "Add Annotation", none, true,
         "annotation arrow frame callout spotlight pfeil rahmen", {},
         [](EditorSession& s) { s.setAnnotationTool(Annotation::Kind::arrow); }},
        {"action.captionsTool", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel bearbeiten"), "Edit Captions",
         I::captions, true,
         "text captions subtitles", {}, [](EditorSession& s) { s.setInspector(Inspector::captions); }},
        {"action.rename", QT_TRANSLATE_NOOP("EditorCommand", "Projekt umbenennen"), "Rename Project", none, true,
         "rename title filename projektname", [](const EditorSession& s) { return ProjectRename::canRenameProject(s); },
         [](EditorSession& s) { s.setRenameRequested(s.renameRequested() + 1); }},
        {"action.library", QT_TRANSLATE_NOOP("EditorCommand", "Aufnahmen öffnen"), "Open Recordings", none, false,
         "recordings library archiv", {}, [](EditorSession& s) { s.setRequestedEditorWindow(WindowId::library); }},
        {"action.exportQueue", QT_TRANSLATE_NOOP("EditorCommand", "Export-Warteschlange öffnen"), "Open Export Queue",
         none, false,
         "export queue progress fortschritt", {},
         [](EditorSession& s) { s.setRequestedEditorWindow(WindowId::exports); }},
        {"action.teleprompter", QT_TRANSLATE_NOOP("EditorCommand", "Skripte und Teleprompter …"),
         "Scripts and Teleprompter …",
         none, false,
         "teleprompter script scroll skript", {},
         [](EditorSession& s) { s.setRequestedEditorWindow(WindowId::scripts); }},
        {"action.formatOriginal", QT_TRANSLATE_NOOP("EditorCommand", "Projektformat anzeigen"), "Show Project Format",
         I::framing, true,
         "format original source seitenverhältnis",
         [](const EditorSession& s) { return s.activeExportAspect().has_value(); },
         [](EditorSession& s) { s.setActiveExportAspect(std::nullopt); }},
        {"action.formatReset", QT_TRANSLATE_NOOP("EditorCommand", "Format-Anpassungen zurücksetzen"),
         "Reset Format Adjustments",
         I::framing, true, "format reset variant overrides",
         [](const EditorSession& s) {
             const auto aspect = s.activeExportAspect();
             const auto& variants = s.project().exportVariants;
             return aspect && variants && variants->contains(exportAspectKey(*aspect));
         },
         &VariantEditing::resetVariantOverrides},
        {"action.zoomPrevious", QT_TRANSLATE_NOOP("EditorCommand", "Vorheriger Zoom"), "Previous Zoom", I::zoom, true,
         "previous zoom", [](const EditorSession& s) { return zoomSelected(s) && !selectedAtEnd(s, -1); },
         [](EditorSession& s) { s.selectAdjacentZoom(-1); }},
        {"action.zoomNext", QT_TRANSLATE_NOOP("EditorCommand", "Nächster Zoom"), "Next Zoom",
         I::zoom, true, "next zoom",
         [](const EditorSession& s) { return zoomSelected(s) && !selectedAtEnd(s, 1); },
         [](EditorSession& s) { s.selectAdjacentZoom(1); }},
        {"action.zoomPlace", QT_TRANSLATE_NOOP("EditorCommand", "Ziel in der Vorschau"), "Target in Preview",
         I::zoom, true,
         "zoom focus target preview", zoomSelected, [](EditorSession& s) { s.placeSelectedZoom(); }},
        {"action.zoomMove", QT_TRANSLATE_NOOP("EditorCommand", "Zoom an Abspielkopf verschieben"),
         "Move Zoom to Playhead",
         I::zoom, true,
         "zoom move playhead position", zoomSelected, [](EditorSession& s) { s.moveSelectedZoomToPlayhead(); }},
        {"action.zoomDelete", QT_TRANSLATE_NOOP("EditorCommand", "Zoom löschen"), "Delete Zoom", I::zoom, true,
         "zoom delete remove", zoomSelected, [](EditorSession& s) { s.deleteSelectedZoom(); }},
        {"action.open", QT_TRANSLATE_NOOP("EditorCommand", "Video öffnen …"), "Open Video …", none, false,
         "open import video clip", {}, [](EditorSession& s) { s.openVideo(); }, CommandIds::editVideo},
        {"action.start", QT_TRANSLATE_NOOP("EditorCommand", "An den Anfang springen"), "Go to Beginning", none, true,
         "seek start beginning", {}, [](EditorSession& s) { s.seek(s.project().inPoint); }},
        {"action.end", QT_TRANSLATE_NOOP("EditorCommand", "Ans Ende springen"), "Go to End",
         none, true, "seek end finish", {},
         [](EditorSession& s) { s.seek(s.effectiveOutPoint()); }},
        {"action.trimStart", QT_TRANSLATE_NOOP("EditorCommand", "Anfang am Abspielkopf setzen"),
         "Set Start at Playhead",
         none, true,
         "trim in point start", {}, [](EditorSession& s) { s.setInPointAtPlayhead(); }},
        {"action.trimEnd", QT_TRANSLATE_NOOP("EditorCommand", "Ende am Abspielkopf setzen"), "Set End at Playhead",
         none, true,
         "trim out point end", {}, [](EditorSession& s) { s.setOutPointAtPlayhead(); }},
        {"action.trimReset", QT_TRANSLATE_NOOP("EditorCommand", "Trimmung zurücksetzen"), "Reset Trim", none, true,
         "reset trim", {}, [](EditorSession& s) { s.resetTrim(); }},
        {"action.cutsReset", QT_TRANSLATE_NOOP("EditorCommand", "Schnitte zurücksetzen"), "Reset Cuts", none, true,
         "reset cuts", [](const EditorSession& s) { return s.project().cuts && !s.project().cuts->isEmpty(); },
         [](EditorSession& s) { s.resetCuts(); }},
        {"action.zoomTarget", QT_TRANSLATE_NOOP("EditorCommand", "Zoomziel wählen"), "Choose Zoom Target",
         I::zoom, true,
         "zoom choose target placement lupe", {},
         [](EditorSession& s) { s.beginPlacement(Placement::zoom(std::nullopt)); }},
        {"action.guide", QT_TRANSLATE_NOOP("EditorCommand", "Anleitung bearbeiten …"), "Edit Guide …", I::steps, true,
         "guide documentation instructions schritte handbuch pdf docx",
         [](const EditorSession& s) {
             const EditingProject& p = s.project();
             return p.guide.has_value() || (p.steps && !p.steps->steps.isEmpty());
         },
         [](EditorSession& s) { s.setShowingGuide(true); }},
        {"action.privacy", QT_TRANSLATE_NOOP("EditorCommand", "Datenschutz prüfen …"), "Check Privacy …",
         I::privacy, true,
         "privacy pii redact ocr sensitive secrets mask scan", {},
         [](EditorSession& s) { s.setShowPrivacyRequest(s.showPrivacyRequest() + 1); }},
        {"action.crop", QT_TRANSLATE_NOOP("EditorCommand", "Zuschneiden …"), "Crop …",
         I::framing, true, "crop framing", {},
         [](EditorSession& s) { s.beginPlacement(Placement::crop()); }},
        {"action.cropReset", QT_TRANSLATE_NOOP("EditorCommand", "Zuschnitt zurücksetzen"), "Reset Crop",
         I::framing, true,
         "crop reset", [](const EditorSession& s) { return s.project().sourceCrop.has_value(); },
         &resetCrop},
        {"action.cancelPlacement", QT_TRANSLATE_NOOP("EditorCommand", "Bereichsauswahl abbrechen"),
         "Cancel Area Selection",
         none, true, "cancel placement esc", [](const EditorSession& s) { return s.placement().has_value(); },
         [](EditorSession& s) { s.endPlacement(); }, CommandIds::cancel},
        {"action.image", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundbild öffnen …"), "Open Background Image …",
         I::framing, true,
         "background image wallpaper", {}, [](EditorSession& s) { s.chooseFramingImage(false); }},
        {"action.logo", QT_TRANSLATE_NOOP("EditorCommand", "Logo öffnen …"), "Open Logo …", I::framing, true,
         "logo brand watermark", {}, [](EditorSession& s) { s.chooseFramingImage(true); }},
        {"action.logoRemove", QT_TRANSLATE_NOOP("EditorCommand", "Logo entfernen"), "Remove Logo", I::framing, true,
         "remove logo",
         [](const EditorSession& s) { return s.project().framing && s.project().framing->logo.has_value(); },
         [](EditorSession& s) { s.changeFraming([](VideoFraming& f) { f.logo.reset(); }); }},
        {"action.presets", QT_TRANSLATE_NOOP("EditorCommand", "Design-Vorlagen öffnen …"), "Open Presets …",
         I::framing, false,
         "presets team look brand import export vorlage", {}, [](EditorSession& s) { s.setShowingPresets(true); }},
        {"action.teamFolder", QT_TRANSLATE_NOOP("EditorCommand", "Team-Preset-Ordner auswählen …"),
         "Choose Team Preset Folder …",
         none, false,
         "icloud onedrive sync folder team preset", {},
         [choose = services.chooseTeamFolder](EditorSession& s) {
             if (choose)
                 choose();
             else
                 s.setStatus(QCoreApplication::translate(
                     "EditorCommand", "Team-Preset-Ordner können in dieser Version noch nicht gewählt werden."));
         }},
        {"action.cameraImage", QT_TRANSLATE_NOOP("EditorCommand", "Kamerahintergrundbild öffnen …"),
         "Open Camera Background Image …",
         I::camera, true, "virtual camera background", [](const EditorSession& s) { return s.cameraAvailable(); },
         [](EditorSession& s) { s.chooseCameraBackdropImage(); }},
        {"action.cameraCache", QT_TRANSLATE_NOOP("EditorCommand", "Kamera-Cache leeren"), "Clear Camera Cache",
         I::camera, true,
         "clear matte cache", [](const EditorSession& s) { return s.project().camera.has_value(); },
         [](EditorSession& s) { s.clearCameraCache(); }},
        {"action.music", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik importieren …"),
         "Import Background Music …",
         I::audio, true,
         "background music import replace", {}, [](EditorSession& s) { s.importMusic(); }},
        {"action.musicRemove", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik entfernen"),
         "Remove Background Music",
         I::audio, true,
         "remove music", [](const EditorSession& s) { return s.project().music.has_value(); },
         &removeMusic},
        {"action.silence", QT_TRANSLATE_NOOP("EditorCommand", "Stille prüfen"), "Review Silence", I::audio, true,
         "silence review gaps pausen", [](const EditorSession& s) { return s.audioOverview().has_value(); },
         [](EditorSession& s) { s.setShowingSilence(true); }},
        {"action.transcribe", QT_TRANSLATE_NOOP("EditorCommand", "Tonspur transkribieren"), "Transcribe Audio Track",
         I::audio, true,
         "speech to text transcript",
         [](const EditorSession& s) { return s.audioTrackCount() > 0 && !s.transcriptProgress(); },
         [](EditorSession& s) {
             s.setShowingTranscript(true);
             s.transcribe(s.project().transcriptLanguage.value_or(s.defaultTranscriptionLanguage()),
                          s.transcriptionTrack());
         }},
        {"action.captionSRT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als SRT exportieren …"),
         "Export Captions as SRT …",
         I::captions, true, "subtitles captions subrip", hasCaptions,
         [services](EditorSession& s) { exportCaptionsAs(services, s, CaptionFile::srt); }},
        {"action.captionVTT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als VTT exportieren …"),
         "Export Captions as VTT …",
         I::captions, true, "subtitles captions webvtt", hasCaptions,
         [services](EditorSession& s) { exportCaptionsAs(services, s, CaptionFile::vtt); }},
        {"action.captionTXT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als TXT exportieren …"),
         "Export Captions as TXT …",
         I::captions, true, "subtitles text captions", hasCaptions,
         [services](EditorSession& s) { exportCaptionsAs(services, s, CaptionFile::txt); }},
        {"action.clickZoom", QT_TRANSLATE_NOOP("EditorCommand", "Automatische Klick-Zooms neu erzeugen"),
         "Regenerate Automatic Click Zooms",
         I::zoom, true, "click mouse automatic regenerate",
         [](const EditorSession& s) { return !s.project().clicks.isEmpty(); },
         [](EditorSession& s) { s.regenerateAutomaticZooms(); }},
        {"action.typingZoom", QT_TRANSLATE_NOOP("EditorCommand", "Tipp-Zooms neu erzeugen"), "Regenerate Typing Zooms",
         I::zoom, true,
         "typing zoom keyboard regenerate",
         [](const EditorSession& s) {
             const auto& input = s.project().input;
             return input && input->keyboardMode == KeyboardRecordingMode::all;
         },
         [](EditorSession& s) { s.regenerateKeyboardZooms(); }},
    };
    for (const ActionRow& row : rows)
        registry.add(made(row, session));
}

} // namespace vido
