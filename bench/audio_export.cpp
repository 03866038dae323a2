// One audio file from a cached master render, timed:
//   bench_audio_export <master> <destination> <wav24|aac> <rate> <seconds>
// Prints the wall time in seconds (bench/audio_export.sh compares it with ffmpeg).
#include "export/AudioFileRenderer.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

using namespace vido;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "bench_audio_export <master> <destination> <wav24|aac> <rate> <seconds>\n");
        return 2;
    }
    AudioFileExport settings;
    settings.format = QByteArray(argv[3]) == "aac" ? AudioFileExport::Format::aac : AudioFileExport::Format::wav24;
    settings.rate = std::atoi(argv[4]);
    settings.title = QStringLiteral("Demo");
    const auto start = std::chrono::steady_clock::now();
    try {
        AudioFileRenderer::write(QString::fromUtf8(argv[1]), std::nullopt, settings, QString::fromUtf8(argv[2]),
                                 [](double) {}, std::atof(argv[5]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%.3f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
