#include "looks/PresetLibrary.h"

#include "camera/model/BrandPresets.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>

namespace vido {

void PresetLibrary::migrateBrandPresets()
{
    const QList<BrandPreset> presets = BrandPresets::load(fs_);
    bool failed = false;
    for (const BrandPreset& preset : presets) {
        const bool carried = std::any_of(personal_.cbegin(), personal_.cend(), [&preset](const PresetEntry& row) {
            return row.preset && row.preset->id == preset.id;
        });
        if (carried)
            continue;
        try {
            save(LookPreset::fromBrandPreset(preset));
        } catch (const Error& error) {
            failed = true;
            setProblem(QCoreApplication::translate("PresetLibrary", "Vorlage „") + preset.name
                       + QCoreApplication::translate("PresetLibrary", "“ konnte nicht migriert werden. ")
                       + error.message());
        }
    }
    if (!failed && !problem_)
        settings_.setBool(migratedKey, true);
}

} // namespace vido
