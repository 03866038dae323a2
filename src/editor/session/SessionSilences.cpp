#include "editor/session/EditorSession.h"

namespace vido {

QList<AudioOverview::Pause> EditorSession::silences() const
{
    const std::optional<AudioOverview>& overview = audioOverview();
    if (!overview || overview->pauses.isEmpty())
        return {};
    const QList<MediaTimeRange> ranges = exportRanges();
    QList<AudioOverview::Pause> found;
    for (const AudioOverview::Pause& pause : overview->pauses) {
        for (const MediaTimeRange& range : ranges) {
            if (pause.start >= range.start.seconds() && pause.end <= range.end().seconds()) {
                found.append(pause);
                break;
            }
        }
    }
    return found;
}

bool EditorSession::isSilence(double start, double end) const
{
    return silences().contains(AudioOverview::Pause{start, end});
}

void EditorSession::previewSilence(double start, double end)
{
    if (SessionPlayback* forward = playback())
        forward->previewSilence(start, end);
}

void EditorSession::removeSilence(double start, double end)
{
    if (!isSilence(start, end))
        return;
    if (SessionPlayback* forward = playback())
        forward->stopRangePreview();
    cutSection(CutRange{Uuid::create(), start, end});
}

} // namespace vido
