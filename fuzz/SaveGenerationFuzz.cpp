// ".generation" of a metadata folder, read as the store reads it before a
// save; whatever it accepts must write back to the same identity.
#include "FuzzFile.h"
#include "store/SaveGeneration.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vido::fuzz::writeFile(QStringLiteral(".generation"), data, size);
    const std::optional<vido::SaveGeneration> generation = vido::SaveGeneration::read(QFileInfo(file).path());
    if (generation && vido::SaveGeneration::decoded(generation->encoded()) != generation) {
        std::fprintf(stderr, "a generation that does not read back\n");
        std::abort();
    }
    return 0;
}
