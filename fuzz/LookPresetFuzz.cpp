// A look file (".btpreset") as a team folder's scan and the import read it:
// every accepted look encodes, reads back as itself and applies to a project.
#include "FuzzFile.h"
#include "looks/PresetLibrary.h"
#include "model/EditingProject.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const QString path = fuzz::writeFile(QStringLiteral("Team-Look.btpreset"), data, size);
    const QList<PresetEntry> rows = PresetLibrary::scanTeamFolder(QFileInfo(path).path(), std::nullopt, {});
    for (const PresetEntry& row : rows) {
        row.displayName();
        if (row.problem)
            fuzz::requireMessage(*row.problem);
        if (!row.preset)
            continue;
        const LookPreset& look = *row.preset;
        fuzz::guarded([&] {
            if (LookPreset::decode(look.encoded()) != look) {
                std::fprintf(stderr, "a look that does not read back as itself\n");
                std::abort();
            }
        });
        EditingProject project;
        look.apply(project, look.includedAreas(), true);
    }
    return 0;
}
