// Builds the waveform pyramid of a generated stereo 48 kHz float CAF (one
// hour by default; the first argument sets the minutes) cold and again from
// its sidecar, beside a plain read of the same file, in seconds per hour.
#include "BestOf.h"
#include "HourOfAudio.h"
#include "audio/engine/cache/AudioWaveform.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace vido;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int64_t frames = int64_t(minutes) * 60 * 48000;
    // Beside the program, in the build folder.
    const QString folder = QCoreApplication::applicationDirPath() + "/bench-audio-waveform";
    QDir().mkpath(folder);
    const QString path = folder + "/k-" + QString(64, '0') + ".caf";
    bench::writeNoiseCaf(path, frames);
    const auto lease = std::make_shared<const AudioCacheResidency::Lease>(path, "k", false);
    const QString sidecar = AudioCacheResidency::sidecars(path).last();
    double checksum = 0;
    const double read = bestOf(3, [&] {
        auto file = AudioFile::open(path);
        AudioBuffer block(2, 32768);
        while (int n = file->read(block.channels(), 32768))
            checksum += block.channel(0)[n - 1];
    });
    const double cold = bestOf(3, [&] {
        QFile::remove(sidecar);
        checksum += AudioWaveform::build(lease).levels().size();
    });
    const double warm = bestOf(3, [&] { checksum += AudioWaveform::build(lease).levels().size(); });
    const double hours = minutes / 60.0;
    std::printf("waveform pyramid of %d min of 48 kHz stereo float CAF (checksum %.3g), seconds per hour\n", minutes, checksum);
    std::printf("plain read    %7.3f s\n", read / hours);
    std::printf("cold          %7.3f s  (%.2f× the read; target ≤ 1.5×: %s)\n", cold / hours, cold / read,
                cold <= 1.5 * read ? "yes" : "NO");
    std::printf("from sidecar  %7.3f s  (target ≤ 0.05 s: %s)\n", warm / hours, warm / hours <= 0.05 ? "yes" : "NO");
    QDir(folder).removeRecursively();
    return 0;
}
