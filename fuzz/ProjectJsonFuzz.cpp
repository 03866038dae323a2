// project.json as the project store reads it: decoded, then migrated.
#include "FuzzFile.h"
#include "model/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        vido::EditingProject project = vido::ProjectFile::decode(vido::fuzz::bytes(data, size));
        vido::ProjectFile::migrateAudio(project);
        vido::ProjectFile::encode(project);
    } catch (const vido::Error& error) {
        vido::fuzz::requireMessage(error.message());
    }
    return 0;
}
