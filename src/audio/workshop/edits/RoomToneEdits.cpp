#include "audio/workshop/edits/RoomToneEdits.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vido {

namespace {

constexpr double shortestRoomTone = 0.22;
// Differences of times are compared with this slack: 1.22 − 1 is below 0.22.
constexpr double timeTolerance = 1e-9;

double meanLevel(const AudioOverview& overview, const AudioOverview::Pause& pause)
{
    const qsizetype count = overview.levels.size();
    const auto index = [&](double seconds) {
        const double bin = std::floor(seconds / overview.interval);
        return std::isfinite(bin) ? qsizetype(std::clamp(bin, 0.0, double(count))) : qsizetype(0);
    };
    const qsizetype lo = index(pause.start);
    const qsizetype hi = std::min(count, index(pause.end));
    if (lo >= hi)
        return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (qsizetype i = lo; i < hi; ++i)
        sum += overview.levels[i];
    return sum / double(hi - lo);
}

} // namespace

std::optional<AudioRoomTone> roomToneCandidate(const SessionFacet& session)
{
    const AudioAnalysisFacet analysis(session);
    QList<AudioOverview::Pause> kept;
    for (const AudioOverview::Pause& pause : analysis.silences())
        if (pause.end - pause.start >= shortestRoomTone - timeTolerance)
            kept.append(pause);
    if (kept.isEmpty())
        return std::nullopt;
    const std::optional<AudioOverview>& overview = analysis.audioOverview();
    if (!overview || overview->levels.isEmpty())
        return AudioRoomTone{kept.first().start, kept.first().end};
    const AudioOverview::Pause* best = nullptr;
    double bestMean = 0;
    for (const AudioOverview::Pause& pause : kept) {
        const double mean = meanLevel(*overview, pause);
        if (!best || mean < bestMean) {
            best = &pause;
            bestMean = mean;
        }
    }
    return AudioRoomTone{best->start, best->end};
}

void fillPausesWithRoomTone(AudioFacet session)
{
    const QString key = AudioEdits::recordingTrackKey(session.project().transcriptTrack.value_or(0));
    AudioTrackEdits edits = session.project().trackEdits(key);
    const QList<AudioOverview::Pause> silences = AudioAnalysisFacet(session).silences();
    if (silences.isEmpty())
        return;
    if (!edits.roomTone) {
        edits.roomTone = roomToneCandidate(session);
        if (!edits.roomTone)
            return;
    }
    for (const AudioOverview::Pause& pause : silences) {
        const bool filled = std::any_of(edits.regions.begin(), edits.regions.end(), [&](const AudioRegionEdit& region) {
            return region.fillRoomTone == true && region.start == pause.start && region.end == pause.end;
        });
        if (filled)
            continue;
        AudioRegionEdit region;
        region.start = pause.start;
        region.end = pause.end;
        region.fillRoomTone = true;
        edits.regions.append(region);
    }
    session.setTrackEdits(edits, key);
}

} // namespace vido
