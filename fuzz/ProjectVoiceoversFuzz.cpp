// The voiceover clips of project.json as the mix and the captions read them:
// their spans, their caption words and the clip file each one names.
#include "FuzzFile.h"
#include "model/ProjectFile.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    fuzz::guarded([&] {
        const EditingProject project = ProjectFile::decode(fuzz::bytes(data, size));
        project.voiceoverRanges();
        project.voiceoverCaptionWords();
        project.hasCaptionWords();
        const QString folder = QStringLiteral("/home/a/Demo.btlive/voiceover/");
        for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>{})) {
            clip.captionWords();
            if (!clip.audioURL(QStringLiteral("/home/a/Demo.btlive/movie.mp4")).startsWith(folder)) {
                std::fprintf(stderr, "a voiceover clip outside the package's voiceover folder\n");
                std::abort();
            }
        }
    });
    return 0;
}
