// A take's screen pieces joined into its movie as the recovery joins them:
// each piece measured by its playable length, the input twice in a row (the
// second piece starts where the first was measured to end), then the join
// probed as the editor opens it.
#include "FuzzFile.h"
#include "platform/media/MediaProber.h"
#include "platform/media/MovieJoin.h"
#include "recording/TakeRecovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const QString piece = fuzz::writeFile(QStringLiteral("piece.mp4"), data, size);
    const QString joined = fuzz::writeFile(QStringLiteral("joined.mp4"), nullptr, 0);
    const media::FFmpegProber prober;
    try {
        const MediaTime length = TakeRecovery::playableDuration(piece, prober);
        media::joinMovies({{piece, length}, {piece, length}}, joined);
        prober.probe(joined);
    } catch (const Error& error) {
        fuzz::requireMessage(error.message());
    }
    return 0;
}
