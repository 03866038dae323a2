// Renders both 48 kHz stereo AAC tracks of a generated movie (one hour by
// default; the first argument sets the minutes) at once through the render
// cache with EQ, compressor, de-esser, denoiser and limiter, and reports
// multiples of real time beside two parallel single-threaded ffmpeg runs of
// a like chain that decode the same tracks and write CAF.
#include "AudioBenchChain.h"
#include "BestOf.h"
#include "TwoTrackMovie.h"
#include "audio/engine/cache/AudioRenderEntry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

using namespace vido;


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const TwoTrackMovie take(argc, argv);
    if (!take.write())
        return 1;
    const int minutes = take.minutes;
    const double seconds = take.seconds;
    const QString& movie = take.path;
    const QTemporaryDir& dir = take.dir;
    AudioTrackEdits edits;
    edits.effects = benchAudioChain();

    std::vector<AudioCacheResidency::LeasePtr> leases(2);
    const double ours = bestOf(1, [&] {
        std::thread tracks[2];
        for (int i = 0; i < 2; ++i)
            tracks[i] = std::thread([&, i] {
                leases[size_t(i)] = AudioRenderCache::render({movie, i, QStringLiteral("recording-%1").arg(i)}, edits, movie,
                                                             [](double) {});
            });
        for (auto& t : tracks)
            t.join();
    });
    const double reference = bestOf(1, [&] {
        std::thread runs[2];
        for (int i = 0; i < 2; ++i)
            runs[i] = std::thread([&, i] {
                runFfmpeg({"-loglevel", "error", "-threads", "1", "-filter_threads", "1", "-i", movie, "-map",
                           QStringLiteral("0:a:%1").arg(i), "-af", QString::fromLatin1(benchAudioFilters), "-c:a",
                           "pcm_f32le", dir.filePath(QStringLiteral("ffmpeg-%1.caf").arg(i))});
            });
        for (auto& t : runs)
            t.join();
    });
    const double wall = 2 * seconds / ours;
    const double perCore = wall / 2;
    const double ffmpegWall = 2 * seconds / reference;
    std::printf("%d min movie, two 48 kHz stereo AAC tracks rendered at once through EQ + compressor + de-esser + "
                "denoiser + limiter\n",
                minutes);
    std::printf("ours    %7.2f s  %6.0f× real time (wall), %6.0f× per core\n", ours, wall, perCore);
    std::printf("ffmpeg  %7.2f s  %6.0f× real time (wall), %6.0f× per core (two single-threaded runs writing CAF)\n",
                reference, ffmpegWall, ffmpegWall / 2);
    std::printf("ours / ffmpeg: %.2f×; target ≥ 100× per core: %s; not slower than ffmpeg: %s\n", wall / ffmpegWall,
                perCore >= 100 ? "yes" : "NO", wall >= ffmpegWall ? "yes" : "NO");
    return 0;
}
