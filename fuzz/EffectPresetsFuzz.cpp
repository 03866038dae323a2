// The user's effect presets, read from a settings file.
#include "FuzzFile.h"
#include "audio/engine/mix/AudioEffectPresets.h"
#include "platform/settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const vido::SettingsStore store(vido::fuzz::writeFile(QStringLiteral("settings.json"), data, size));
    vido::AudioEffectPresets::read(store);
    return 0;
}
