#pragma once

#include "audio/engine/mix/AudioEffectPreset.h"

#include <QList>

namespace vido {

class SettingsStore;

// The built-in presets and the user's own, kept in the settings store.
namespace AudioEffectPresets {

// The settings key of the user's presets, and where stored values that
// could not be read are kept aside.
inline constexpr auto settingsKey = "audio-effect-presets";
inline constexpr auto unreadableKey = "audio-effect-presets-unreadable";

// Five presets, made once per process with fresh identifiers, names in the
// current language.
const QList<AudioEffectPreset>& builtIn();

struct UserPresets {
    QList<AudioEffectPreset> presets;
    // A stored value that is not a list of presets: shown as none, and kept
    // aside by the next save rather than overwritten.
    bool unreadable = false;
};

UserPresets read(const SettingsStore& store);
// Writes the list; an unreadable stored value is first added to the values
// kept under `unreadableKey`.
void save(SettingsStore& store, const QList<AudioEffectPreset>& presets);

} // namespace AudioEffectPresets

} // namespace vido
