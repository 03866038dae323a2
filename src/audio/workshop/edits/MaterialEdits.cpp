#include "audio/workshop/edits/MaterialEdits.h"

#include "audio/workshop/edits/AudioFacet.h"

#include <algorithm>
#include <cmath>

namespace vido::MaterialEdits {

void setSyncOffset(AudioFacet session, const QString& track, double milliseconds)
{
    if (!std::isfinite(milliseconds))
        return;
    AudioTrackEdits edits = session.project().trackEdits(track);
    edits.syncMilliseconds = std::clamp(milliseconds, -2000.0, 2000.0);
    session.setTrackEdits(edits, track);
}

void setRoomTone(AudioFacet session, const QString& track, double start, double end)
{
    AudioTrackEdits edits = session.project().trackEdits(track);
    edits.roomTone = AudioRoomTone{start, end};
    session.setTrackEdits(edits, track);
}

void fillWithRoomTone(AudioFacet session, const QString& track, double start, double end)
{
    AudioTrackEdits edits = session.project().trackEdits(track);
    AudioRegionEdit region;
    region.start = start;
    region.end = end;
    region.fillRoomTone = true;
    edits.regions.append(region);
    session.setTrackEdits(edits, track);
}

double frameMilliseconds(std::optional<double> compositionFrameSeconds, std::optional<int> exportFPS)
{
    if (compositionFrameSeconds && std::isfinite(*compositionFrameSeconds) && *compositionFrameSeconds > 0)
        return *compositionFrameSeconds * 1000;
    if (exportFPS)
        return 1000.0 / std::max(*exportFPS, 1);
    return 100.0 / 3;
}

} // namespace vido::MaterialEdits
