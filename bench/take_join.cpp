// Joins segment movies into one as a stopped take does:
//   bench_take_join <destination> <segment>:<length in ticks>:<ticks per second>…
// The lengths are the ones the recorder measured when each segment ended.
#include "recording/TakeAssembly.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace vido;
    if (argc < 3) {
        std::fprintf(stderr, "bench_take_join <destination> <segment>:<ticks>:<timescale>…\n");
        return 2;
    }
    QList<TakeSegment> segments;
    for (int i = 2; i < argc; ++i) {
        const QStringList fields = QString::fromLocal8Bit(argv[i]).split(u':');
        if (fields.size() != 3)
            return 2;
        TakeSegment segment;
        segment.screen = fields[0];
        segment.duration = MediaTime(fields[1].toLongLong(), fields[2].toInt());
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
