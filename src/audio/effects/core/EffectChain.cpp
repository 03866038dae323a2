#include "audio/effects/core/EffectChain.h"

#include "audio/engine/mix/AudioEffectPreset.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "model/EditingProject.h"

#include <algorithm>

namespace vido {

QList<AudioEffect> EffectChainTarget::effects(const EditingProject& project) const
{
    if (master)
        return project.audioEdits ? project.audioEdits->masterEffects() : QList<AudioEffect>();
    if (!track)
        return {};
    return project.trackEdits(*track).effects;
}

void EffectChainTarget::setEffects(AudioFacet session, const QList<AudioEffect>& chain) const
{
    if (master) {
        session.setMasterChain(chain);
        return;
    }
    if (!track)
        return;
    AudioTrackEdits edits = session.project().trackEdits(*track);
    edits.effects = chain;
    session.setTrackEdits(edits, *track);
}

namespace EffectChain {

qsizetype indexOf(const QList<AudioEffect>& chain, const Uuid& id)
{
    const auto found = std::find_if(chain.begin(), chain.end(), [&](const AudioEffect& e) { return e.id == id; });
    return found == chain.end() ? -1 : found - chain.begin();
}

QList<AudioEffect> added(QList<AudioEffect> chain, AudioEffect::Kind kind)
{
    chain.push_back(AudioEffect(kind));
    return chain;
}

std::optional<QList<AudioEffect>> moved(QList<AudioEffect> chain, const Uuid& id, qsizetype to)
{
    const qsizetype from = indexOf(chain, id);
    if (from < 0 || to < 0 || to >= chain.size() || to == from)
        return std::nullopt;
    chain.move(from, to);
    return chain;
}

std::optional<QList<AudioEffect>> dropped(const QList<AudioEffect>& chain, const QString& text, qsizetype row)
{
    const std::optional<Uuid> id = Uuid::fromString(QStringView(text).trimmed());
    if (!id || indexOf(chain, *id) < 0)
        return std::nullopt;
    return moved(chain, *id, row);
}

QList<AudioEffect> removed(QList<AudioEffect> chain, const Uuid& id)
{
    chain.removeIf([&](const AudioEffect& effect) { return effect.id == id; });
    return chain;
}

std::optional<QList<AudioEffect>> withBypass(QList<AudioEffect> chain, const Uuid& id, bool bypass)
{
    const qsizetype at = indexOf(chain, id);
    if (at < 0)
        return std::nullopt;
    chain[at].bypass = bypass;
    return chain;
}

std::optional<QList<AudioEffect>> withParameters(QList<AudioEffect> chain, const Uuid& id,
                                                 const AudioEffect::Parameters& parameters)
{
    const qsizetype at = indexOf(chain, id);
    if (at < 0)
        return std::nullopt;
    chain[at].parameters = parameters;
    return chain;
}

QList<AudioEffect> copies(const QList<AudioEffect>& chain)
{
    return AudioEffectPreset{Uuid::create(), QString(), chain}.freshEffects();
}

QString dragText(const Uuid& id) { return id.toString().toUpper(); }

} // namespace EffectChain

} // namespace vido
