// Times annotations in 1080p output frames of a 2880x1800 screen at zoom 1
// and 2: twenty visible annotations of mixed kinds, then with a spotlight
// blurring at sigma 60, with a cold sprite cache (a new renderer per frame)
// and a warm one, on one thread and on all cores. References in the same
// run: the same frame without annotations, and ffmpeg's gblur=sigma=60 on
// that frame. Also the cost of a cache hit on 8 threads and the peak memory
// of a cache filled with the largest sprites.
#include "ImageBench.h"
#include "annotations/ProjectAnnotationRenderer.h"
#include "base/ParallelRows.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <cstdio>
#include <thread>

using namespace vido;
using namespace vido::bench;

namespace {

constexpr int width = 2880, height = 1800;
constexpr double scale = 1080.0 / height;

QList<Annotation> mixedAnnotations(bool spotlight)
{
    QList<Annotation> list;
    for (int i = 0; i < 20; ++i) {
        Annotation a;
        a.kind = Annotation::Kind(i % 8 == 7 ? 8 : i % 7); // every kind but the spotlight
        a.start = 0;
        a.duration = 100;
        const double x = 0.05 + (i % 5) * 0.18, y = 0.1 + (i / 5) * 0.2;
        a.points = {{x, y}, {x + 0.12, y + 0.12}};
        a.text = QStringLiteral("Hier klicken");
        a.style.entrance = Annotation::Animation::none;
        list.append(a);
    }
    if (spotlight) {
        Annotation light;
        light.kind = Annotation::Kind::spotlight;
        light.duration = 100;
        light.points = {{0.3, 0.3}, {0.6, 0.6}};
        light.style.blur = 60;
        light.style.entrance = Annotation::Animation::none;
        list.append(light);
    }
    return list;
}

EditingProject projectWith(QList<Annotation> annotations, bool zoomed)
{
    EditingProject project;
    project.annotations = std::move(annotations);
    if (zoomed) {
        ZoomSegment zoom;
        zoom.duration = 100;
        zoom.x = 0.4;
        zoom.y = 0.5;
        zoom.magnification = 2;
        zoom.enabled = true;
        project.zooms = {zoom};
    }
    return project;
}

double frameMs(const EditingProject& project, const Image& frame, bool cold)
{
    const FrameEffects warm(project, std::nullopt, {});
    return milliseconds(5, [&] {
        if (cold) {
            const FrameEffects fresh(project, std::nullopt, {});
            fresh.render(frame.view(), {std::nullopt, 10, 1.0 / 60}, scale);
        } else {
            warm.render(frame.view(), {std::nullopt, 10, 1.0 / 60}, scale);
        }
    });
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ProjectAnnotationRenderer::installForProcess();
    const Image frame = makeFrame(width, height);
    const int cores = int(std::thread::hardware_concurrency());

    std::printf("Annotations per 1080p frame of a %dx%d screen (ms, median)\n", width, height);
    std::printf("%-8s %-8s %-10s %10s %10s %10s %10s %8s %8s\n", "threads", "zoom", "mix", "without", "warm",
                "cold", "warm/w", "cold/w", "met");
    for (const int threads : {1, cores}) {
        setParallelThreadCount(threads);
        for (const bool zoomed : {false, true}) {
            const double without = frameMs(projectWith({}, zoomed), frame, false);
            for (const bool spotlight : {false, true}) {
                const EditingProject project = projectWith(mixedAnnotations(spotlight), zoomed);
                const double warm = frameMs(project, frame, false);
                const double cold = frameMs(project, frame, true);
                const double warmRatio = (warm - without) / without, coldRatio = (cold - without) / without;
                std::printf("%-8d %-8s %-10s %10.2f %10.2f %10.2f %10.2f %8.2f %8s\n", threads, zoomed ? "2" : "1",
                            spotlight ? "+spot" : "20 mixed", without, warm, cold, warmRatio, coldRatio,
                            spotlight ? "-" : (warmRatio <= 0.25 && coldRatio <= 4 ? "yes" : "no"));
            }
        }
    }

    // The spotlight's blur against ffmpeg's on the same 1080p frame.
    setParallelThreadCount(cores);
    QTemporaryDir dir;
    const Image output = FrameEffects(projectWith({}, false), std::nullopt, {})
                             .render(frame.view(), {std::nullopt, 10, 1.0 / 60}, scale)
                             .image;
    const QString raw = dir.filePath(QStringLiteral("frame.rgba"));
    writeRaw(output, raw);
    const int frames = 30;
    const double ffmpeg = ffmpegSeconds(raw, output.width(), output.height(), frames, QStringLiteral("gblur=sigma=60"),
                                        cores)
        * 1000 / frames;
    const EditingProject spot = projectWith({mixedAnnotations(true).last()}, false);
    const double ours = frameMs(spot, frame, false) - frameMs(projectWith({}, false), frame, false);
    std::printf("\nSpotlight blur 60: ours %.2f ms, ffmpeg gblur %.2f ms per frame (incl. its I/O): %.2fx, "
                "target <= 1x: %s\n",
                ours, ffmpeg, ours / ffmpeg, ours <= ffmpeg ? "yes" : "no");

    // A cache hit, eight threads asking at once.
    const EditingProject one = projectWith({mixedAnnotations(false).first()}, false);
    const ProjectAnnotationRenderer renderer(one, std::nullopt);
    const Annotation first = one.annotations->first();
    const QRectF canvas(0, 0, width, height);
    renderer.sprite(first, 0, 16, canvas, 1);
    constexpr int lookups = 200000;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < lookups; ++i)
                renderer.sprite(first, 0, 16, canvas, 1);
        });
    for (auto& thread : threads)
        thread.join();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count()
        / (8.0 * lookups);
    std::printf("Cache hit on 8 threads: %.0f ns each (wall time over all lookups)\n", ns);

    // The worst case: as many of the largest sprites as the cache keeps.
    const long before = peakKilobytes();
    QList<Annotation> huge;
    for (int i = 0; i < 40; ++i) {
        Annotation a;
        a.kind = Annotation::Kind::rectangle;
        a.duration = 100;
        a.points = {{0, 0}, {1, 1}};
        huge.append(a);
    }
    const ProjectAnnotationRenderer big(projectWith(huge, false), std::nullopt);
    for (int i = 0; i < huge.size(); ++i)
        big.sprite(huge[i], i, 16, QRectF(0, 0, 3840, 2160), 16);
    std::printf("Cache of the largest sprites: peak memory grew by %.0f MiB (bitmap cap 512 MiB)\n",
                (peakKilobytes() - before) / 1024.0);
    return 0;
}
