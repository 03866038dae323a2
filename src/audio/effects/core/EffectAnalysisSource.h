#pragma once

#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/cache/AudioRenderCache.h"
#include "model/types/AudioEffect.h"

#include <QObject>
#include <optional>
#include <stop_token>

namespace vido {

struct EditingProject;
struct WorkshopTrack;

// The audio the effect charts of a track measure on: the track's material
// with its edits but without its chain, rendered under "analysis-" + key.
// The sync offset is left out too: the charts ask for material time, and a
// sync nudge must not re-render.
struct EffectAnalysisSource {
    QString movie;
    AudioRenderCache::Source source;
    AudioTrackEdits edits;

    bool operator==(const EffectAnalysisSource&) const = default;

    // None in master mode, for a chain with no equaliser, compressor,
    // de-esser or gate (bypassed ones count), without a project file or track.
    static std::optional<EffectAnalysisSource> make(bool master, const QList<AudioEffect>& chain,
                                                    const std::optional<QString>& movie,
                                                    const std::optional<WorkshopTrack>& track,
                                                    const EditingProject& project);
};

// Keeps the lease on the rendered analysis source: a new source drops the
// lease at once and renders in the background; a superseded render's lease
// is never kept. A failed render leaves no lease, without a message.
class EffectAnalysisLease : public QObject {
    Q_OBJECT
public:
    explicit EffectAnalysisLease(QObject* parent = nullptr);
    ~EffectAnalysisLease() override;

    void setSource(const std::optional<EffectAnalysisSource>& source);
    const std::optional<EffectAnalysisSource>& source() const { return source_; }
    const AudioCacheResidency::LeasePtr& lease() const { return lease_; }

signals:
    void leaseChanged();

private:
    std::optional<EffectAnalysisSource> source_;
    AudioCacheResidency::LeasePtr lease_;
    std::stop_source stop_;
};

} // namespace vido
