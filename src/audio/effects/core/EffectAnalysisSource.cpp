#include "audio/effects/core/EffectAnalysisSource.h"

#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/workshop/core/WorkshopTrack.h"
#include "base/Background.h"
#include "model/EditingProject.h"

#include <algorithm>

namespace vido {

std::optional<EffectAnalysisSource> EffectAnalysisSource::make(bool master, const QList<AudioEffect>& chain,
                                                               const std::optional<QString>& movie,
                                                               const std::optional<WorkshopTrack>& track,
                                                               const EditingProject& project)
{
    if (master)
        return std::nullopt;
    if (std::none_of(chain.begin(), chain.end(), [](const AudioEffect& e) { return e.showsMeasuredChart(); }))
        return std::nullopt;
    if (!movie || !track)
        return std::nullopt;
    AudioTrackEdits edits = project.trackEdits(track->id);
    edits.effects.clear();
    edits.syncMilliseconds.reset();
    return EffectAnalysisSource{*movie,
                                {track->source.file, track->source.index, QStringLiteral("analysis-") + track->id},
                                std::move(edits)};
}

EffectAnalysisLease::EffectAnalysisLease(QObject* parent)
    : QObject(parent)
{
}

EffectAnalysisLease::~EffectAnalysisLease() { stop_.request_stop(); }

void EffectAnalysisLease::setSource(const std::optional<EffectAnalysisSource>& source)
{
    if (source == source_)
        return;
    source_ = source;
    stop_.request_stop();
    stop_ = std::stop_source();
    const bool had = lease_ != nullptr;
    lease_.reset();
    if (had)
        emit leaseChanged();
    if (!source)
        return;
    const std::stop_token stop = stop_.get_token();
    const EffectAnalysisSource wanted = *source;
    inBackground(
        [wanted, stop]() -> AudioCacheResidency::LeasePtr {
            try {
                return AudioRenderCache::render(
                    wanted.source, wanted.edits, wanted.movie, [](double) {}, stop);
            } catch (...) {
                return nullptr; // no lease: the charts measure nothing
            }
        },
        this, [this, stop](AudioCacheResidency::LeasePtr lease) {
            if (stop.stop_requested() || !lease)
                return;
            lease_ = std::move(lease);
            emit leaseChanged();
        },
        AudioRenderCache::renderPool());
}

} // namespace vido

#include "moc_EffectAnalysisSource.cpp"
