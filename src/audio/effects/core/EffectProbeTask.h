#pragma once

#include "audio/effects/core/AudioEffectProbe.h"

#include <QObject>
#include <stop_token>

namespace vido {

// A chart's measurement, keyed by its probe: an equal key keeps the last
// result, another key cancels the running run and starts anew. A cancelled
// run, or one for a project no longer open, stores nothing.
class EffectProbeTask : public QObject {
    Q_OBJECT
public:
    explicit EffectProbeTask(QObject* parent = nullptr);
    ~EffectProbeTask() override;

    void update(const AudioEffectProbe& probe);
    // Stops the running run; the next update starts afresh.
    void stop();
    const std::optional<AudioEffectAnalysis>& analysis() const { return analysis_; }

signals:
    // After each completed run, also one that found nothing.
    void measured();

private:
    std::optional<AudioEffectProbe::Key> key_;
    std::optional<AudioEffectAnalysis> analysis_;
    std::stop_source stop_;
};

} // namespace vido
