#pragma once

#include "audio/engine/analysis/AudioEffectAnalysis.h"
#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QCoroTask>
#include <optional>

namespace vido {

class PlayerItem;

// One measurement of an effect chart: `effects` (a prefix of the chain)
// run over a track's analysis render, or over the preview's master mix, at
// the playhead. Built anew for every evaluation; holds no lease of its own.
struct AudioEffectProbe {
    // When a chart must measure again: equal keys give equal results.
    struct Key {
        std::optional<QString> file;
        const PlayerItem* item = nullptr;
        std::optional<QString> track;
        std::optional<qint64> interval; // eighths of a second
        QList<AudioEffect> effects;
        std::optional<QString> source;

        bool operator==(const Key&) const = default;
    };

    std::optional<AudioFacet> editor;
    std::optional<QString> track; // none: the master
    AudioCacheResidency::LeasePtr lease;
    std::optional<double> time;
    QList<AudioEffect> effects;

    // The eighth of a second holding `time`, truncated toward zero; none for
    // an absent or non-finite time.
    static std::optional<qint64> interval(std::optional<double> time);
    // The file of the first non-empty piece of the item's first audio track.
    static std::optional<QString> previewMixFile(const PlayerItem& item);

    Key key() const;
    // No result, without a message, whenever there is nothing to measure.
    QCoro::Task<std::optional<AudioEffectAnalysis>> run(std::stop_token stop = {}) const;

private:
    // The coroutine keeps its own copy: a chart may rebuild its probe meanwhile.
    static QCoro::Task<std::optional<AudioEffectAnalysis>> measure(AudioEffectProbe probe, std::stop_token stop);
};

} // namespace vido
