// Joins segment movies into one as a stopped take does:
//   bench_take_join <destination> <segment>…
// Each segment is measured first, as the recorder measures it when it ends.
#include "platform/media/MediaProber.h"
#include "recording/TakeAssembly.h"
#include "recording/TakeRecovery.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace vido;
    if (argc < 3) {
        std::fprintf(stderr, "bench_take_join <destination> <segment>…\n");
        return 2;
    }
    const media::FFmpegProber prober;
    QList<TakeSegment> segments;
    for (int i = 2; i < argc; ++i) {
        TakeSegment segment;
        segment.screen = QString::fromLocal8Bit(argv[i]);
        segment.duration = TakeRecovery::playableDuration(segment.screen, prober);
        segments.append(segment);
    }
    try {
        TakeAssembly::joinScreen(segments, QString::fromLocal8Bit(argv[1]));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
