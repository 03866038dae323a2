#pragma once

#include "audio/engine/mix/AudioEffectPresets.h"

#include <optional>

namespace vido {

// The user's presets as the preset menu changes them: always read anew
// from the store, written back whole. Not part of any project's history.
namespace EffectPresetList {

// The name as saved: white space and line breaks trimmed at both ends.
QString savedName(const QString& entered);
bool canSave(const QString& entered);
// Renames `renamed` in place when the store still holds it; otherwise (or
// for a new preset) appends `chain` under the name. Same names are kept.
void save(SettingsStore& store, const std::optional<Uuid>& renamed, const QString& entered,
          const QList<AudioEffect>& chain);
void remove(SettingsStore& store, const Uuid& id);

} // namespace EffectPresetList

} // namespace vido
