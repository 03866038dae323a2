// Annotations pasted from the clipboard, which any program may fill: the
// paste takes them or leaves the project alone, and what it takes must
// save.
#include "FuzzFile.h"
#include "annotations/AnnotationEditing.h"
#include "model/ProjectFile.h"
#include "render/timing/ProjectCursorTiming.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vido::EditingProject project{QList<vido::RecordedClick>()};
    static const vido::CursorTiming timing = vido::cursorTiming(project, vido::MediaTimeRange::fromSeconds(0, 10));
    const vido::AnnotationEdit edit =
        vido::pasteAnnotations(project, timing, 2.5, {}, false, vido::fuzz::bytes(data, size));
    if (!edit.project)
        return 0;
    try {
        vido::ProjectFile::decode(vido::ProjectFile::encode(*edit.project));
    } catch (const vido::Error& error) {
        std::fprintf(stderr, "a pasted annotation that cannot be saved: %s\n", error.what());
        std::abort();
    }
    return 0;
}
