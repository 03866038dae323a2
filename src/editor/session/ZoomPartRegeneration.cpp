#include "editor/session/ZoomPart.h"

#include "input/TypingAnalysis.h"
#include "model/AutoZoom.h"

namespace vido {

void ZoomPart::regenerateAutomaticZooms()
{
    const EditingProject& current = host_.project();
    QList<RecordedClick> clicks;
    for (const RecordedClick& click : current.clicks)
        if (!current.sourceCrop || current.sourceCrop->mapPoint({click.x, click.y}, false))
            clicks.append(click);
    QList<ZoomSegment> kept = current.zooms;
    kept.removeIf([](const ZoomSegment& zoom) {
        return zoom.source != QLatin1String("manual") && zoom.source != QLatin1String("keyboard");
    });
    EditingProject copy = current;
    copy.zooms = TypingAnalysis::mergeZooms(AutoZoom::clickSegments(clicks), kept);
    host_.setProject(std::move(copy));
    host_.refreshPreview();
}

void ZoomPart::regenerateKeyboardZooms()
{
    const EditingProject& current = host_.project();
    QList<ZoomSegment> kept = current.zooms;
    kept.removeIf([](const ZoomSegment& zoom) { return zoom.source == QLatin1String("keyboard"); });
    EditingProject copy = current;
    copy.zooms = TypingAnalysis::mergeZooms(kept, TypingAnalysis::typingZooms(current.input, current.clicks));
    host_.setProject(std::move(copy));
    host_.refreshPreview();
}

} // namespace vido
