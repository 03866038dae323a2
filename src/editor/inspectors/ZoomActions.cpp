#include "editor/inspectors/ZoomActions.h"

#include "commands/palette/ActionRows.h"
#include "input/types/KeyboardRecordingMode.h"

namespace vido {

namespace {

bool zoomSelected(const ZoomFacet& session) { return session.selectedZoom().has_value(); }

// The selected zoom is the first (-1) or last (+1) in time order.
bool selectedAtEnd(const ZoomFacet& session, int end)
{
    const QList<ZoomSegment> zooms = session.sortedZooms();
    if (!session.selectedZoomID() || zooms.isEmpty())
        return false;
    return (end < 0 ? zooms.first() : zooms.last()).id == *session.selectedZoomID();
}

} // namespace

void registerZoomActions(CommandRegistry& registry, ZoomFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<ZoomFacet>>{
        {"action.zoomPrevious", QT_TRANSLATE_NOOP("EditorCommand", "Vorheriger Zoom"), "Previous Zoom",
         Inspector::zoom, true, "previous zoom",
         [](const ZoomFacet& s) { return zoomSelected(s) && !selectedAtEnd(s, -1); },
         [](const ZoomFacet& s) { s.selectAdjacentZoom(-1); }},
        {"action.zoomNext", QT_TRANSLATE_NOOP("EditorCommand", "Nächster Zoom"), "Next Zoom", Inspector::zoom, true,
         "next zoom", [](const ZoomFacet& s) { return zoomSelected(s) && !selectedAtEnd(s, 1); },
         [](const ZoomFacet& s) { s.selectAdjacentZoom(1); }},
        {"action.zoomPlace", QT_TRANSLATE_NOOP("EditorCommand", "Ziel in der Vorschau"), "Target in Preview",
         Inspector::zoom, true, "zoom focus target preview", zoomSelected,
         [](const ZoomFacet& s) { s.placeSelectedZoom(); }},
        {"action.zoomMove", QT_TRANSLATE_NOOP("EditorCommand", "Zoom an Abspielkopf verschieben"),
         "Move Zoom to Playhead", Inspector::zoom, true, "zoom move playhead position", zoomSelected,
         [](const ZoomFacet& s) { s.moveSelectedZoomToPlayhead(); }},
        {"action.zoomDelete", QT_TRANSLATE_NOOP("EditorCommand", "Zoom löschen"), "Delete Zoom", Inspector::zoom, true,
         "zoom delete remove", zoomSelected, [](const ZoomFacet& s) { s.deleteSelectedZoom(); }},
        {"action.zoomTarget", QT_TRANSLATE_NOOP("EditorCommand", "Zoomziel wählen"), "Choose Zoom Target",
         Inspector::zoom, true, "zoom choose target placement lupe", {},
         [](const ZoomFacet& s) { s.drawZoom(); }},
        {"action.clickZoom", QT_TRANSLATE_NOOP("EditorCommand", "Automatische Klick-Zooms neu erzeugen"),
         "Regenerate Automatic Click Zooms", Inspector::zoom, true, "click mouse automatic regenerate",
         [](const ZoomFacet& s) { return !s.project().clicks.isEmpty(); },
         [](const ZoomFacet& s) { s.regenerateAutomaticZooms(); }},
        {"action.typingZoom", QT_TRANSLATE_NOOP("EditorCommand", "Tipp-Zooms neu erzeugen"), "Regenerate Typing Zooms",
         Inspector::zoom, true, "typing zoom keyboard regenerate",
         [](const ZoomFacet& s) {
             const auto& input = s.project().input;
             return input && input->keyboardMode == KeyboardRecordingMode::all;
         },
         [](const ZoomFacet& s) { s.regenerateKeyboardZooms(); }},
    });
}

} // namespace vido
