// The older brand presets file, read once to carry each preset over into a look.
#include "FuzzFile.h"
#include "camera/model/BrandPresets.h"
#include "looks/LookPreset.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    static const bool dataFolder = [] {
        const QString folder = QFileInfo(fuzz::writeFile(QStringLiteral("data"), nullptr, 0)).path();
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
        return QDir(folder).mkpath(QStringLiteral("BRISKTALLOW Vido"));
    }();
    if (!dataFolder)
        return 0;
    fuzz::writeFile(QStringLiteral("BRISKTALLOW Vido/brand-presets.json"), data, size);
    fuzz::guarded([] {
        for (const BrandPreset& preset : BrandPresets::load())
            fuzz::guarded([&] { LookPreset::fromBrandPreset(preset).encoded(); });
    });
    return 0;
}
