// Times the media engine on a generated 20 s 2880x1800 60 fps screen take
// composed to 1080p: decoding alone, and decoding plus composing for three
// effect mixes, with all cores and with 2 threads, beside the ffmpeg command
// line decoding and scaling the same take in the same run; then the latency
// of exact seeks.
#include "base/ParallelRows.h"
#include "composition/EditorVideo.h"
#include "composition/VideoLookahead.h"
#include "composition/VideoReader.h"
#include "model/EditingProject.h"
#include "screen_take.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

using namespace vido;
using vido::bench::sweepingPointer;
using vido::bench::zoom;

namespace {

constexpr int frames = 600; // composed per run (10 s of the take)

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Mix {
    const char* name;
    EditingProject project;
};

QList<Mix> mixes()
{
    EditingProject none;
    none.framing = VideoFraming{.aspect = VideoFraming::Aspect::wide};
    EditingProject zoomPointer = none;
    zoomPointer.pointer = sweepingPointer();
    zoomPointer.zooms = {zoom()};
    PointerStyle style;
    style.motionBlur = 60;
    zoomPointer.pointerStyle = style;
    EditingProject everything = zoomPointer;
    everything.pointerStyle->cameraBlur = true;
    QList<CoverRegion> covers;
    for (auto coverStyle : {CoverRegion::Style::blur, CoverRegion::Style::pixel, CoverRegion::Style::solid}) {
        CoverRegion cover;
        cover.end = 20;
        cover.x = 0.1 + 0.3 * covers.size();
        cover.y = 0.2;
        cover.width = 0.2;
        cover.height = 0.15;
        cover.style = coverStyle;
        covers.append(cover);
    }
    everything.covers = covers;
    return {{"none", none}, {"zoom + pointer", zoomPointer}, {"+ camera blur + covers", everything}};
}

double ffmpegFps(const QString& take, int threads)
{
    QProcess process;
    const auto start = std::chrono::steady_clock::now();
    process.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-threads", QString::number(threads), "-i", take,
                             "-filter_threads", QString::number(threads), "-vf", "scale=1920:1080:flags=bicubic",
                             "-f", "null", "-"});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return 1200 / secondsSince(start);
}

double decodeFps(const QString& take, int threads)
{
    media::VideoDecoderOptions options;
    options.threads = threads;
    const auto decoder = media::openVideoDecoder(take, 0, options);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k)
        decoder->frame(k / 60.0);
    return frames / secondsSince(start);
}

double composeFps(const EditorVideo::RenderPlan& plan, int threads)
{
    setParallelThreadCount(threads);
    VideoReader reader(plan);
    VideoLookahead ahead([&](int64_t k) { return reader.frame(k); }, frames, std::max(threads, 2));
    const auto start = std::chrono::steady_clock::now();
    ahead.start();
    int taken = 0;
    while (taken < frames) {
        const auto state = ahead.next();
        if (state.kind == VideoLookahead::State::Kind::sample)
            ++taken;
        else if (state.kind == VideoLookahead::State::Kind::ended)
            break;
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return taken / secondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    QTemporaryDir folder;
    const QString take = folder.filePath("take.mp4");
    if (!bench::makeScreenTake(take)) {
        std::printf("ffmpeg failed\n");
        return 1;
    }
    const MediaAsset asset{media::FFmpegProber().probe(take), nullptr};
    VideoExportSettings settings;
    settings.shortEdge = 1080;
    std::printf("Frames per second, 2880x1800 -> 1920x1080, %d frames per run.\n\n", frames);
    double noneAllCores = 0, referenceAllCores = 0, zoomAllCores = 0;
    for (const int threads : {cores, 2}) {
        const double reference = ffmpegFps(take, threads);
        std::printf("%2d threads  reference: ffmpeg -threads %d -i take -vf scale=1920:1080:flags=bicubic -f null -: "
                    "%6.1f fps\n",
                    threads, threads, reference);
        std::printf("%2d threads  decode alone: %6.1f fps\n", threads, decodeFps(take, threads));
        for (const Mix& mix : mixes()) {
            const auto plan = EditorVideo::makeRenderPlan(asset, mix.project, MediaTimeRange::fromSeconds(0, 20),
                                                          settings, {.alwaysCompose = true});
            const double fps = composeFps(plan, threads);
            std::printf("%2d threads  decode + compose %-24s %6.1f fps  (%.2fx the reference)\n", threads, mix.name,
                        fps, fps / reference);
            if (threads == cores && mix.name == std::string("none"))
                noneAllCores = fps;
            if (threads == cores && mix.name == std::string("zoom + pointer"))
                zoomAllCores = fps;
        }
        if (threads == cores)
            referenceAllCores = reference;
        std::printf("\n");
    }
    const auto decoder = media::openVideoDecoder(take);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> anyTime(0, 20);
    std::vector<double> latencies;
    for (int i = 0; i < 60; ++i) {
        const auto start = std::chrono::steady_clock::now();
        decoder->frame(anyTime(random));
        latencies.push_back(secondsSince(start) * 1000);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("exact seek: median %.1f ms, p95 %.1f ms (60 random seeks)\n\n", latencies[30],
                latencies[size_t(latencies.size() * 0.95)]);
    std::printf("target: no effects >= 0.7x the reference (%d threads): %.2fx -> %s\n", cores,
                noneAllCores / referenceAllCores, noneAllCores >= 0.7 * referenceAllCores ? "yes" : "no");
    std::printf("target: zoom + pointer >= 60 fps on 8 cores (%d here): %.1f fps -> %s\n", cores, zoomAllCores,
                zoomAllCores >= 60 ? "yes" : "no");
    return 0;
}
