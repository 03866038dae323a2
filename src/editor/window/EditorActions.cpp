#include "editor/window/EditorActions.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "commands/CommandIds.h"
#include "commands/palette/ActionRows.h"
#include "editor/session/EditorSession.h"
#include "editor/session/TrimFacet.h"
#include "store/ProjectRename.h"

namespace vido {

namespace {

void requestWindow(EditorSession& session, WindowId window) { session.setRequestedEditorWindow(window); }

} // namespace

void registerEditorActions(CommandRegistry& registry, EditorSession& session)
{
    const std::optional<Inspector> none;
    // The rows that change the session's own window state reach it whole.
    registerActionRows(registry, TrimFacet(session), QList<ActionRow<TrimFacet>>{
        {"action.moreOptions", QT_TRANSLATE_NOOP("EditorCommand", "Mehr Optionen"), "More Options", none, true,
         "advanced options erweitert einstellungen",
         [](const TrimFacet& s) { return inspectorHasMoreOptions(s.inspector()); },
         [&session](const TrimFacet&) { session.setMoreOptionsPulse(session.moreOptionsPulse() + 1); }},
        {"action.rename", QT_TRANSLATE_NOOP("EditorCommand", "Projekt umbenennen"), "Rename Project", none, true,
         "rename title filename projektname",
         [&session](const TrimFacet&) { return ProjectRename::canRenameProject(session); },
         [&session](const TrimFacet&) { session.setRenameRequested(session.renameRequested() + 1); }},
        {"action.library", QT_TRANSLATE_NOOP("EditorCommand", "Aufnahmen öffnen"), "Open Recordings", none, false,
         "recordings library archiv", {},
         [&session](const TrimFacet&) { requestWindow(session, WindowId::library); }},
        {"action.exportQueue", QT_TRANSLATE_NOOP("EditorCommand", "Export-Warteschlange öffnen"), "Open Export Queue",
         none, false, "export queue progress fortschritt", {},
         [&session](const TrimFacet&) { requestWindow(session, WindowId::exports); }},
        {"action.teleprompter", QT_TRANSLATE_NOOP("EditorCommand", "Skripte und Teleprompter …"),
         "Scripts and Teleprompter …", none, false, "teleprompter script scroll skript", {},
         [&session](const TrimFacet&) { requestWindow(session, WindowId::scripts); }},
        {"action.open", QT_TRANSLATE_NOOP("EditorCommand", "Video öffnen …"), "Open Video …", none, false,
         "open import video clip", {}, [&session](const TrimFacet&) { session.openVideo(); }, CommandIds::editVideo},
        {"action.start", QT_TRANSLATE_NOOP("EditorCommand", "An den Anfang springen"), "Go to Beginning", none, true,
         "seek start beginning", {}, [](const TrimFacet& s) { s.seek(s.project().inPoint); }},
        {"action.end", QT_TRANSLATE_NOOP("EditorCommand", "Ans Ende springen"), "Go to End", none, true,
         "seek end finish", {}, [](const TrimFacet& s) { s.seek(s.effectiveOutPoint()); }},
        {"action.trimStart", QT_TRANSLATE_NOOP("EditorCommand", "Anfang am Abspielkopf setzen"),
         "Set Start at Playhead", none, true, "trim in point start", {},
         [](const TrimFacet& s) { s.setInPointAtPlayhead(); }},
        {"action.trimEnd", QT_TRANSLATE_NOOP("EditorCommand", "Ende am Abspielkopf setzen"), "Set End at Playhead",
         none, true, "trim out point end", {}, [](const TrimFacet& s) { s.setOutPointAtPlayhead(); }},
        {"action.trimReset", QT_TRANSLATE_NOOP("EditorCommand", "Trimmung zurücksetzen"), "Reset Trim", none, true,
         "reset trim", {}, [](const TrimFacet& s) { s.resetTrim(); }},
        {"action.cutsReset", QT_TRANSLATE_NOOP("EditorCommand", "Schnitte zurücksetzen"), "Reset Cuts", none, true,
         "reset cuts", [](const TrimFacet& s) { return s.project().cuts && !s.project().cuts->isEmpty(); },
         [](const TrimFacet& s) { s.resetCuts(); }},
        {"action.cancelPlacement", QT_TRANSLATE_NOOP("EditorCommand", "Bereichsauswahl abbrechen"),
         "Cancel Area Selection", none, true, "cancel placement esc",
         [](const TrimFacet& s) { return s.placement().has_value(); }, [](const TrimFacet& s) { s.endPlacement(); },
         CommandIds::cancel},
        {"action.silence", QT_TRANSLATE_NOOP("EditorCommand", "Stille prüfen"), "Review Silence",
         Inspector::audio, true, "silence review gaps pausen",
         [](const TrimFacet& s) { return AudioAnalysisFacet(s).audioOverview().has_value(); },
         [](const TrimFacet& s) { AudioAnalysisFacet(s).setShowingSilence(true); }},
    });
}

} // namespace vido
