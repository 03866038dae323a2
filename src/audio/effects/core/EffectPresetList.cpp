#include "audio/effects/core/EffectPresetList.h"

namespace vido::EffectPresetList {

QString savedName(const QString& entered) { return entered.trimmed(); }

bool canSave(const QString& entered) { return !savedName(entered).isEmpty(); }

void save(SettingsStore& store, const std::optional<Uuid>& renamed, const QString& entered,
          const QList<AudioEffect>& chain)
{
    const QString name = savedName(entered);
    QList<AudioEffectPreset> presets = AudioEffectPresets::read(store).presets;
    const auto found = renamed ? std::find_if(presets.begin(), presets.end(),
                                              [&](const AudioEffectPreset& p) { return p.id == *renamed; })
                               : presets.end();
    if (found != presets.end())
        found->name = name;
    else
        presets.push_back({Uuid::create(), name, chain});
    AudioEffectPresets::save(store, presets);
}

void remove(SettingsStore& store, const Uuid& id)
{
    QList<AudioEffectPreset> presets = AudioEffectPresets::read(store).presets;
    presets.removeIf([&](const AudioEffectPreset& p) { return p.id == id; });
    AudioEffectPresets::save(store, presets);
}

} // namespace vido::EffectPresetList
