#pragma once

#include "model/types/AudioNormalization.h"
#include "model/types/AudioTrackEdits.h"

#include <QMap>
#include <QString>
#include <optional>

namespace vido {

// Everything done to a project's sound: the edits of each track under its
// track key, the loudness target of the mix and the master effect chain.
struct AudioEdits {
    using Tracks = QMap<QString, AudioTrackEdits>;

    Tracks tracks;
    std::optional<AudioNormalization> normalization;
    // Written under "master"; the operations below store an empty chain as absent.
    std::optional<QList<AudioEffect>> masterChain;

    static Tracks defaultTracks() { return {}; }
    static QString recordingTrackKey(int64_t audioTrackIndex);
    static QString musicTrackKey() { return QStringLiteral("music"); }
    static QString voiceoverTrackKey(const Uuid& clipID);

    AudioEdits() = default;
    explicit AudioEdits(Tracks tracks, const QList<AudioEffect>& masterChain = {});

    QList<AudioEffect> masterEffects() const { return masterChain.value_or(QList<AudioEffect>()); }
    void setMasterEffects(const QList<AudioEffect>& effects);

    // Every non-empty chain by track key, and the master chain under "master".
    QMap<QString, QList<AudioEffect>> effectChains() const;

    bool operator==(const AudioEdits&) const = default;

    static AudioEdits fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
