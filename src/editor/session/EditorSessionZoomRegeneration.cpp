#include "editor/session/EditorSession.h"

#include "input/TypingAnalysis.h"
#include "model/AutoZoom.h"

namespace vido {

void EditorSession::regenerateAutomaticZooms()
{
    const EditingProject& current = project();
    QList<RecordedClick> clicks;
    for (const RecordedClick& click : current.clicks)
        if (!current.sourceCrop || current.sourceCrop->mapPoint({click.x, click.y}, false))
            clicks.append(click);
    QList<ZoomSegment> kept = current.zooms;
    kept.removeIf([](const ZoomSegment& zoom) {
        return zoom.source != QLatin1String("manual") && zoom.source != QLatin1String("keyboard");
    });
    const QList<ZoomSegment> zooms = TypingAnalysis::mergeZooms(AutoZoom::clickSegments(clicks), kept);
    modifyProject([&](EditingProject& copy) { copy.zooms = zooms; });
    refreshPreview();
}

void EditorSession::regenerateKeyboardZooms()
{
    const EditingProject& current = project();
    QList<ZoomSegment> kept = current.zooms;
    kept.removeIf([](const ZoomSegment& zoom) { return zoom.source == QLatin1String("keyboard"); });
    const QList<ZoomSegment> zooms =
        TypingAnalysis::mergeZooms(kept, TypingAnalysis::typingZooms(current.input, current.clicks));
    modifyProject([&](EditingProject& copy) { copy.zooms = zooms; });
    refreshPreview();
}

} // namespace vido
