// The guide and steps sections of project.json as the guide export reads
// them into the rows, numbers and picture times it writes.
#include "FuzzFile.h"
#include "guides/GuideContent.h"
#include "model/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    fuzz::guarded([&] {
        const EditingProject project = ProjectFile::decode(fuzz::bytes(data, size));
        const GuideContent content(project, QStringLiteral("Anleitung"), 60);
    });
    return 0;
}
