#pragma once

#include "audio/workshop/edits/AudioFacet.h"
#include "model/types/AudioEffect.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

struct EditingProject;

// The chain the effects panel edits: the master's, or one track's by its
// key; in track mode without a track there is none and writes are dropped.
struct EffectChainTarget {
    bool master = false;
    std::optional<QString> track;

    bool operator==(const EffectChainTarget&) const = default;

    QList<AudioEffect> effects(const EditingProject& project) const;
    // Stores the whole chain; the session ignores a chain equal to the stored one.
    void setEffects(AudioFacet session, const QList<AudioEffect>& chain) const;
};

// Whole-chain edits: each returns the new chain, or none when nothing changes.
// Effects are found by identifier (the first entry with it), never by index.
namespace EffectChain {

qsizetype indexOf(const QList<AudioEffect>& chain, const Uuid& id);
QList<AudioEffect> added(QList<AudioEffect> chain, AudioEffect::Kind kind);
// Moves the effect to index `to` of the chain (others shift by one).
std::optional<QList<AudioEffect>> moved(QList<AudioEffect> chain, const Uuid& id, qsizetype to);
// A dropped text naming an effect of this chain moves it onto row `row`.
std::optional<QList<AudioEffect>> dropped(const QList<AudioEffect>& chain, const QString& text, qsizetype row);
// Drops every entry with the identifier.
QList<AudioEffect> removed(QList<AudioEffect> chain, const Uuid& id);
std::optional<QList<AudioEffect>> withBypass(QList<AudioEffect> chain, const Uuid& id, bool bypass);
std::optional<QList<AudioEffect>> withParameters(QList<AudioEffect> chain, const Uuid& id,
                                                 const AudioEffect::Parameters& parameters);
// Copies for another chain: every effect under a new identifier.
QList<AudioEffect> copies(const QList<AudioEffect>& chain);
// The text a drag of the effect carries.
QString dragText(const Uuid& id);

} // namespace EffectChain

} // namespace vido
