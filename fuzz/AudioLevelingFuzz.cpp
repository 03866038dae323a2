// A joined take's sound raised as the recorder raises a quiet take: the
// movie levelled in place, and its audio rewritten with a fixed gain as well,
// so a loud input still reaches the rewrite.
#include "FuzzFile.h"
#include "audio/engine/mix/AudioLeveling.h"
#include "platform/media/AudioRewriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const QString movie = fuzz::writeFile(QStringLiteral("recording.mp4"), data, size);
    fuzz::guarded([&] { AudioLeveling::level(movie); });
    const QString source = fuzz::writeFile(QStringLiteral("source.mp4"), data, size);
    const QString output = fuzz::writeFile(QStringLiteral("levelled.mp4"), nullptr, 0);
    fuzz::guarded([&] {
        media::rewriteAudio(source, output, 2, [] { return Error(AudioLeveling::Failure::exportUnavailable()); });
    });
    return 0;
}
