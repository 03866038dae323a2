// The caption sections of project.json (transcript, caption overrides and
// edges, translations with their own overrides) as the caption lane and the
// caption export read them: every language built and written as a file.
#include "FuzzFile.h"
#include "model/ProjectFile.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/ProjectCaptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    fuzz::guarded([&] {
        const EditingProject project = ProjectFile::decode(fuzz::bytes(data, size));
        const CursorTiming timing = cursorTiming(project, MediaTimeRange::fromSeconds(0, 120));
        for (const QString& language : captionLanguages(project)) {
            captionLanguageTitle(language, project);
            captionStyle(project, language);
            const CaptionTimeline captions = captionTimeline(project, language, timing, 16.0 / 9.0);
            for (const CaptionFile format : {CaptionFile::srt, CaptionFile::vtt, CaptionFile::txt})
                captionFileText(captions.cues, format);
        }
    });
    return 0;
}
