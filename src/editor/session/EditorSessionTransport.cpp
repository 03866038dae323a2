#include "editor/session/EditorSession.h"

#include "composition/PreviewAudioControls.h"
#include "composition/playback/PreviewPlayer.h"

#include <QRectF>
#include <cmath>

namespace vido {

namespace {

bool isFinite(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

} // namespace

PreviewPlayer* EditorSession::player()
{
    SessionPlayback* forward = playback();
    return forward ? &forward->player() : nullptr;
}

void EditorSession::startTimeObserver()
{
    if (SessionPlayback* forward = playback())
        forward->startTimeObserver();
}

void EditorSession::stopTimeObserver()
{
    if (SessionPlayback* forward = playback())
        forward->stopTimeObserver();
}

void EditorSession::togglePlayback()
{
    SessionPlayback* forward = playback();
    if (!forward)
        return;
    // While the audio renders, playing starts at once rather than after the refresh.
    const PreviewAudioControls* audio = partAs<PreviewAudioControls>();
    forward->togglePlayback(!(audio && audio->renderProgress()));
}

void EditorSession::shuttle(float direction)
{
    if (SessionPlayback* forward = playback())
        forward->shuttle(direction);
}

void EditorSession::step(int frames)
{
    if (SessionPlayback* forward = playback())
        forward->step(frames);
}

void EditorSession::seek(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    if (SessionPlayback* forward = playback())
        forward->seek(seconds);
}

void EditorSession::previewRange(double start, double end)
{
    if (!std::isfinite(start) || !std::isfinite(end) || !(end > start))
        return;
    if (SessionPlayback* forward = playback())
        forward->previewRange(start, end);
}

void EditorSession::beginPlacement(const Placement& placement)
{
    if (SessionPlayback* forward = playback())
        forward->beginPlacement(placement);
}

void EditorSession::endPlacement()
{
    if (SessionPlayback* forward = playback())
        forward->endPlacement();
}

void EditorSession::commitPlacement(const QRectF& rect)
{
    // A copy: the part that places it ends the running placement.
    const std::optional<Placement> running = placement();
    // A crop is applied from its draft, not from the drawn rectangle.
    if (!running || !isFinite(rect) || running->kind == Placement::Kind::crop)
        return;
    bool taken = false;
    eachPart([&](SessionPart& part) { taken = taken || part.placementDrawn(*running, rect); });
}

} // namespace vido
