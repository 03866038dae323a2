#include "commands/EditorCommandList.h"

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
    std::optional<Inspector> tab;
    const char* shortcut;
    bool needsProject;
    const char* keywords;
    Test own; // none: always
    Action action;
};

Command made(const ActionRow& row, EditorSession& session)
{
    const QString id = QString::fromLatin1(row.id);
    const QString title = QCoreApplication::translate("EditorCommand", row.title);
    return {.id = id,
            .title = title,
            .run = [&session, action = row.action] { action(session); },
            .enabled =
                [&session, id, needsProject = row.needsProject, own = row.own] {
                    // The own test runs only when the common rule lets it decide.
                    return actionEnabled(session, needsProject, id, true) && (!own || own(session));
                },
            .palette = PaletteEntry{.keywords = commandSearchText(title, QString::fromUtf8(row.keywords)),
                                    .tab = row.tab,
                                    .shortcutLabel = QString::fromUtf8(row.shortcut)}};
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
        {"action.moreOptions", QT_TRANSLATE_NOOP("EditorCommand", "Mehr Optionen"), none, "", true,
         "advanced options erweitert einstellungen",
         [](const EditorSession& s) { return inspectorHasMoreOptions(s.inspector()); },
         [](EditorSession& s) { s.setMoreOptionsPulse(s.moreOptionsPulse() + 1); }},
        {"action.clips", QT_TRANSLATE_NOOP("EditorCommand", "Tempo und Abschnitte"), none, "", true,
         "tempo speed clips abschnitte", {}, [](EditorSession& s) { s.setShowingClips(true); }},
        {"action.annotations", QT_TRANSLATE_NOOP("EditorCommand", "Anmerkung hinzufügen"), none, "", true,
         "annotation arrow frame callout spotlight pfeil rahmen", {},
         [](EditorSession& s) { s.setAnnotationTool(Annotation::Kind::arrow); }},
        {"action.captionsTool", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel bearbeiten"), I::captions, "", true,
         "text captions subtitles", {}, [](EditorSession& s) { s.setInspector(Inspector::captions); }},
        {"action.voiceover", QT_TRANSLATE_NOOP("EditorCommand", "Sprachkommentar erstellen …"), I::audio, "", true,
         "voiceover speech synthesis narrator narration skript sprachsynthese", {},
         [](EditorSession& s) { s.editVoiceover(std::nullopt); }},
        {"action.rename", QT_TRANSLATE_NOOP("EditorCommand", "Projekt umbenennen"), none, "", true,
         "rename title filename projektname", [](const EditorSession& s) { return ProjectRename::canRenameProject(s); },
         [](EditorSession& s) { s.setRenameRequested(s.renameRequested() + 1); }},
        {"action.reveal", QT_TRANSLATE_NOOP("EditorCommand", "Im Dateimanager zeigen"), none, "", true,
         "finder folder datei ordner reveal", {}, [](EditorSession& s) { s.revealInFinder(); }},
        {"action.library", QT_TRANSLATE_NOOP("EditorCommand", "Aufnahmen öffnen"), none, "", false,
         "recordings library archiv", {}, [](EditorSession& s) { s.setRequestedEditorWindow(WindowId::library); }},
        {"action.exportQueue", QT_TRANSLATE_NOOP("EditorCommand", "Export-Warteschlange öffnen"), none, "", false,
         "export queue progress fortschritt", {},
         [](EditorSession& s) { s.setRequestedEditorWindow(WindowId::exports); }},
        {"action.teleprompter", QT_TRANSLATE_NOOP("EditorCommand", "Skripte und Teleprompter …"), none, "", false,
         "teleprompter script scroll skript", {},
         [](EditorSession& s) { s.setRequestedEditorWindow(WindowId::scripts); }},
        {"action.formatOriginal", QT_TRANSLATE_NOOP("EditorCommand", "Projektformat anzeigen"), I::framing, "", true,
         "format original source seitenverhältnis",
         [](const EditorSession& s) { return s.activeExportAspect().has_value(); },
         [](EditorSession& s) { s.setActiveExportAspect(std::nullopt); }},
        {"action.formatReset", QT_TRANSLATE_NOOP("EditorCommand", "Format-Anpassungen zurücksetzen"), I::framing, "",
         true, "format reset variant overrides",
         [](const EditorSession& s) {
             const auto aspect = s.activeExportAspect();
             const auto& variants = s.project().exportVariants;
             return aspect && variants && variants->contains(exportAspectKey(*aspect));
         },
         &VariantEditing::resetVariantOverrides},
        {"action.zoomPrevious", QT_TRANSLATE_NOOP("EditorCommand", "Vorheriger Zoom"), I::zoom, "", true,
         "previous zoom", [](const EditorSession& s) { return zoomSelected(s) && !selectedAtEnd(s, -1); },
         [](EditorSession& s) { s.selectAdjacentZoom(-1); }},
        {"action.zoomNext", QT_TRANSLATE_NOOP("EditorCommand", "Nächster Zoom"), I::zoom, "", true, "next zoom",
         [](const EditorSession& s) { return zoomSelected(s) && !selectedAtEnd(s, 1); },
         [](EditorSession& s) { s.selectAdjacentZoom(1); }},
        {"action.zoomPlace", QT_TRANSLATE_NOOP("EditorCommand", "Ziel in der Vorschau"), I::zoom, "", true,
         "zoom focus target preview", zoomSelected, [](EditorSession& s) { s.placeSelectedZoom(); }},
        {"action.zoomMove", QT_TRANSLATE_NOOP("EditorCommand", "Zoom an Abspielkopf verschieben"), I::zoom, "", true,
         "zoom move playhead position", zoomSelected, [](EditorSession& s) { s.moveSelectedZoomToPlayhead(); }},
        {"action.zoomDelete", QT_TRANSLATE_NOOP("EditorCommand", "Zoom löschen"), I::zoom, "", true,
         "zoom delete remove", zoomSelected, [](EditorSession& s) { s.deleteSelectedZoom(); }},
        {"action.open", QT_TRANSLATE_NOOP("EditorCommand", "Video öffnen …"), none, "⌃O", false,
         "open import video clip", {}, [](EditorSession& s) { s.openVideo(); }},
        {"action.export", QT_TRANSLATE_NOOP("EditorCommand", "Exportieren …"), none, "⌃E", true,
         "export render video gif rendern", {}, [](EditorSession& s) { s.setShowingExport(true); }},
        {"action.share", QT_TRANSLATE_NOOP("EditorCommand", "Projektkopie zum Teilen …"), none, "", true,
         "share project package copy",
         [](const EditorSession& s) {
             return s.url() && ProjectPackage::isPackage(ProjectPackage::documentURL(*s.url()));
         },
         [](EditorSession& s) { s.saveProjectCopy(); }},
        {"action.undo", QT_TRANSLATE_NOOP("EditorCommand", "Rückgängig"), none, "⌃Z", true, "undo zurück",
         [](const EditorSession& s) { return s.canUndo(); }, [](EditorSession& s) { s.undo(); }},
        {"action.redo", QT_TRANSLATE_NOOP("EditorCommand", "Wiederholen"), none, "⇧⌃Z", true,
         "redo wiederherstellen", [](const EditorSession& s) { return s.canRedo(); },
         [](EditorSession& s) { s.redo(); }},
        {"action.play", QT_TRANSLATE_NOOP("EditorCommand", "Wiedergabe / Pause"), none, "", true,
         "play pause playback", {}, [](EditorSession& s) { s.togglePlayback(); }},
        {"action.start", QT_TRANSLATE_NOOP("EditorCommand", "An den Anfang springen"), none, "", true,
         "seek start beginning", {}, [](EditorSession& s) { s.seek(s.project().inPoint); }},
        {"action.end", QT_TRANSLATE_NOOP("EditorCommand", "Ans Ende springen"), none, "", true, "seek end finish", {},
         [](EditorSession& s) { s.seek(s.effectiveOutPoint()); }},
        {"action.split", QT_TRANSLATE_NOOP("EditorCommand", "Am Abspielkopf teilen"), none, "", true,
         "split clip cut schnitt", {}, [](EditorSession& s) { s.splitAtPlayhead(); }},
        {"action.trimStart", QT_TRANSLATE_NOOP("EditorCommand", "Anfang am Abspielkopf setzen"), none, "", true,
         "trim in point start", {}, [](EditorSession& s) { s.setInPointAtPlayhead(); }},
        {"action.trimEnd", QT_TRANSLATE_NOOP("EditorCommand", "Ende am Abspielkopf setzen"), none, "", true,
         "trim out point end", {}, [](EditorSession& s) { s.setOutPointAtPlayhead(); }},
        {"action.trimReset", QT_TRANSLATE_NOOP("EditorCommand", "Trimmung zurücksetzen"), none, "", true,
         "reset trim", {}, [](EditorSession& s) { s.resetTrim(); }},
        {"action.cutsReset", QT_TRANSLATE_NOOP("EditorCommand", "Schnitte zurücksetzen"), none, "", true,
         "reset cuts", [](const EditorSession& s) { return s.project().cuts && !s.project().cuts->isEmpty(); },
         [](EditorSession& s) { s.resetCuts(); }},
        {"action.zoom", QT_TRANSLATE_NOOP("EditorCommand", "Zoom an Abspielkopf"), I::zoom, "", true,
         "zoom lupe loupe magnify", {}, [](EditorSession& s) { s.addZoomAtPlayhead(); }},
        {"action.zoomTarget", QT_TRANSLATE_NOOP("EditorCommand", "Zoomziel wählen"), I::zoom, "", true,
         "zoom choose target placement lupe", {},
         [](EditorSession& s) { s.beginPlacement(Placement::zoom(std::nullopt)); }},
        {"action.guide", QT_TRANSLATE_NOOP("EditorCommand", "Anleitung bearbeiten …"), I::steps, "", true,
         "guide documentation instructions schritte handbuch pdf docx",
         [](const EditorSession& s) {
             const EditingProject& p = s.project();
             return p.guide.has_value() || (p.steps && !p.steps->steps.isEmpty());
         },
         [](EditorSession& s) { s.setShowingGuide(true); }},
        {"action.privacy", QT_TRANSLATE_NOOP("EditorCommand", "Datenschutz prüfen …"), I::privacy, "", true,
         "privacy pii redact ocr sensitive secrets mask scan", {},
         [](EditorSession& s) { s.setShowPrivacyRequest(s.showPrivacyRequest() + 1); }},
        {"action.cover", QT_TRANSLATE_NOOP("EditorCommand", "Bereich abdecken"), I::cover, "", true,
         "mask cover blur redaction", {}, [](EditorSession& s) { s.beginPlacement(Placement::cover()); }},
        {"action.crop", QT_TRANSLATE_NOOP("EditorCommand", "Zuschneiden …"), I::framing, "", true, "crop framing", {},
         [](EditorSession& s) { s.beginPlacement(Placement::crop()); }},
        {"action.cropApply", QT_TRANSLATE_NOOP("EditorCommand", "Zuschnitt übernehmen"), I::framing, "", true,
         "crop apply bestätigen",
         [](const EditorSession& s) { return s.placement() && s.placement()->kind == Placement::Kind::crop; },
         &applyCropDraft},
        {"action.cropReset", QT_TRANSLATE_NOOP("EditorCommand", "Zuschnitt zurücksetzen"), I::framing, "", true,
         "crop reset", [](const EditorSession& s) { return s.project().sourceCrop.has_value(); },
         &resetCrop},
        {"action.cancelPlacement", QT_TRANSLATE_NOOP("EditorCommand", "Bereichsauswahl abbrechen"), none, "Esc",
         true, "cancel placement esc", [](const EditorSession& s) { return s.placement().has_value(); },
         [](EditorSession& s) { s.endPlacement(); }},
        {"action.image", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundbild öffnen …"), I::framing, "", true,
         "background image wallpaper", {}, [](EditorSession& s) { s.chooseFramingImage(false); }},
        {"action.logo", QT_TRANSLATE_NOOP("EditorCommand", "Logo öffnen …"), I::framing, "", true,
         "logo brand watermark", {}, [](EditorSession& s) { s.chooseFramingImage(true); }},
        {"action.logoRemove", QT_TRANSLATE_NOOP("EditorCommand", "Logo entfernen"), I::framing, "", true,
         "remove logo",
         [](const EditorSession& s) { return s.project().framing && s.project().framing->logo.has_value(); },
         [](EditorSession& s) { s.changeFraming([](VideoFraming& f) { f.logo.reset(); }); }},
        {"action.presets", QT_TRANSLATE_NOOP("EditorCommand", "Design-Vorlagen öffnen …"), I::framing, "", false,
         "presets team look brand import export vorlage", {}, [](EditorSession& s) { s.setShowingPresets(true); }},
        {"action.teamFolder", QT_TRANSLATE_NOOP("EditorCommand", "Team-Preset-Ordner auswählen …"), none, "", false,
         "icloud onedrive sync folder team preset", {},
         [choose = services.chooseTeamFolder](EditorSession& s) {
             if (choose)
                 choose();
             else
                 s.setStatus(QCoreApplication::translate(
                     "EditorCommand", "Team-Preset-Ordner können in dieser Version noch nicht gewählt werden."));
         }},
        {"action.cameraImage", QT_TRANSLATE_NOOP("EditorCommand", "Kamerahintergrundbild öffnen …"), I::camera, "",
         true, "virtual camera background", [](const EditorSession& s) { return s.cameraAvailable(); },
         [](EditorSession& s) { s.chooseCameraBackdropImage(); }},
        {"action.cameraCache", QT_TRANSLATE_NOOP("EditorCommand", "Kamera-Cache leeren"), I::camera, "", true,
         "clear matte cache", [](const EditorSession& s) { return s.project().camera.has_value(); },
         [](EditorSession& s) { s.clearCameraCache(); }},
        {"action.music", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik importieren …"), I::audio, "", true,
         "background music import replace", {}, [](EditorSession& s) { s.importMusic(); }},
        {"action.musicRemove", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik entfernen"), I::audio, "", true,
         "remove music", [](const EditorSession& s) { return s.project().music.has_value(); },
         &removeMusic},
        {"action.silence", QT_TRANSLATE_NOOP("EditorCommand", "Stille prüfen"), I::audio, "", true,
         "silence review gaps pausen", [](const EditorSession& s) { return s.audioOverview().has_value(); },
         [](EditorSession& s) { s.setShowingSilence(true); }},
        {"action.transcript", QT_TRANSLATE_NOOP("EditorCommand", "Transkript öffnen"), I::audio, "⌃F", true,
         "transcription text transcript suchen", [](const EditorSession& s) { return s.audioTrackCount() > 0; },
         [](EditorSession& s) { s.setShowingTranscript(true); }},
        {"action.transcribe", QT_TRANSLATE_NOOP("EditorCommand", "Tonspur transkribieren"), I::audio, "", true,
         "speech to text transcript",
         [](const EditorSession& s) { return s.audioTrackCount() > 0 && !s.transcriptProgress(); },
         [](EditorSession& s) {
             s.setShowingTranscript(true);
             s.transcribe(s.project().transcriptLanguage.value_or(s.defaultTranscriptionLanguage()),
                          s.transcriptionTrack());
         }},
        {"action.captionSRT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als SRT exportieren …"), I::captions, "",
         true, "subtitles captions subrip", hasCaptions,
         [services](EditorSession& s) { exportCaptionsAs(services, s, CaptionFile::srt); }},
        {"action.captionVTT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als VTT exportieren …"), I::captions, "",
         true, "subtitles captions webvtt", hasCaptions,
         [services](EditorSession& s) { exportCaptionsAs(services, s, CaptionFile::vtt); }},
        {"action.captionTXT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als TXT exportieren …"), I::captions, "",
         true, "subtitles text captions", hasCaptions,
         [services](EditorSession& s) { exportCaptionsAs(services, s, CaptionFile::txt); }},
        {"action.clickZoom", QT_TRANSLATE_NOOP("EditorCommand", "Automatische Klick-Zooms neu erzeugen"), I::zoom, "",
         true, "click mouse automatic regenerate", [](const EditorSession& s) { return !s.project().clicks.isEmpty(); },
         [](EditorSession& s) { s.regenerateAutomaticZooms(); }},
        {"action.typingZoom", QT_TRANSLATE_NOOP("EditorCommand", "Tipp-Zooms neu erzeugen"), I::zoom, "", true,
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
