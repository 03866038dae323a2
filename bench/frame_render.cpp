// Times the frame renderer per 1080p output frame for each effect mix, on
// 2880x1800 and 3840x2160 screens, with 2 threads and with all cores, beside
// the ffmpeg command line cropping and scaling the same screen to 1080p
// (bicubic, then YUV 4:2:0) in the same run. "One frame" spreads each frame
// over the threads (preview latency); "frames in parallel" renders one frame
// per thread at once (export throughput).
#include "ImageBench.h"
#include "base/ParallelRows.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/KeyboardOverlay.h"
#include "screen_take.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace vido;
using namespace vido::bench;

namespace {

constexpr double frameDuration = 1.0 / 60;
constexpr double at = 5;

CursorTiming wholeTake()
{
    return CursorTiming({{MediaTime::zero(), MediaTimeRange::fromSeconds(0, 20), 1}},
                        MediaTimeRange::fromSeconds(0, 20));
}

ZoomSegment zoomFrom(double start, ZoomSegment::Style style)
{
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = 10;
    zoom.x = 0.4;
    zoom.y = 0.6;
    zoom.magnification = 2;
    zoom.enabled = true;
    zoom.source = QStringLiteral("manual");
    zoom.style = style;
    return zoom;
}

struct Mix {
    const char* name;
    EditingProject project;
};

QList<Mix> mixes()
{
    PointerStyle pointer;
    pointer.motionBlur = 60;
    EditingProject base;
    base.pointer = sweepingPointer();

    QList<Mix> result;
    result.append({"none", base});

    EditingProject zoom = base;
    // Starting just before the frame: the camera is moving in.
    zoom.zooms = {zoomFrom(at - 0.15, ZoomSegment::Style::fullscreen)};
    result.append({"zoom", zoom});

    EditingProject zoomPointer = zoom;
    zoomPointer.pointerStyle = pointer;
    result.append({"zoom + pointer", zoomPointer});

    EditingProject cameraBlur = zoomPointer;
    cameraBlur.pointerStyle->cameraBlur = true;
    result.append({"zoom + camera blur", cameraBlur});

    EditingProject loupe = base;
    loupe.zooms = {zoomFrom(at - 1, ZoomSegment::Style::loupe)};
    loupe.pointerStyle = pointer;
    result.append({"loupe", loupe});

    EditingProject covers = base;
    QList<CoverRegion> list;
    for (auto style : {CoverRegion::Style::blur, CoverRegion::Style::pixel, CoverRegion::Style::solid}) {
        CoverRegion cover;
        cover.end = 20;
        cover.x = 0.1 + 0.3 * list.size();
        cover.y = 0.2;
        cover.width = 0.2;
        cover.height = 0.15;
        cover.style = style;
        list.append(cover);
    }
    covers.covers = list;
    result.append({"covers", covers});

    EditingProject spotlight = base;
    spotlight.pointerStyle = pointer;
    spotlight.pointerStyle->clickStyle = PointerStyle::ClickStyle::spotlight;
    spotlight.clicks = {RecordedClick{at - 0.2, 0.5, 0.5, {}}};
    result.append({"spotlight", spotlight});

    EditingProject keys = base;
    keys.keyboardStyle = KeyboardStyle();
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::shortcuts;
    RecordedInputEvent event;
    event.seconds = at - 0.3;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = 36;
    event.modifiers = 0x100000;
    input.events = {event};
    keys.input = input;
    result.append({"keystrokes", keys});
    return result;
}

void renderOne(const FrameEffects& effects, ConstImageView frame, double scale, double output)
{
    Image image = effects.renderImage(frame, {output, output, frameDuration}, scale);
    if (effects.keyboard)
        effects.keyboard->composite(image.view(), {}, std::nullopt, output);
}

// Milliseconds per frame with `threads` frames rendered at once, one thread each.
double parallelFrames(const FrameEffects& effects, ConstImageView frame, double scale, int threads)
{
    setParallelThreadCount(1);
    constexpr int perThread = 8;
    const double ms = milliseconds(3, [&] {
        std::vector<std::thread> workers;
        for (int k = 0; k < threads; ++k)
            workers.emplace_back([&, k] {
                for (int i = 0; i < perThread; ++i)
                    renderOne(effects, frame, scale, at + (k * perThread + i) * frameDuration / 64);
            });
        for (std::thread& worker : workers)
            worker.join();
    });
    return ms / (threads * perThread);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const bool haveFfmpeg = QProcess::execute(QStringLiteral("sh"), {"-c", "command -v ffmpeg >/dev/null"}) == 0;
    QTemporaryDir folder;
    std::printf("Milliseconds per 1080p output frame, median of runs.\n\n");
    const QList<Mix> all = mixes();
    for (const QSize source : {QSize(2880, 1800), QSize(3840, 2160)}) {
        const Image frame = makeFrame(source.width(), source.height());
        const double scale = std::min(1920.0 / source.width(), 1080.0 / source.height());
        const int outW = int(std::lround(source.width() * scale)), outH = int(std::lround(source.height() * scale));
        std::printf("%dx%d screen -> %dx%d\n", source.width(), source.height(), outW, outH);
        QString raw;
        if (haveFfmpeg) {
            raw = folder.filePath(QStringLiteral("screen-%1.rgba").arg(source.width()));
            writeRaw(frame, raw);
        }
        for (int threads : {2, cores}) {
            for (const Mix& mix : all) {
                const FrameEffects effects(mix.project, wholeTake(), {});
                setParallelThreadCount(threads);
                const double one = milliseconds(10, [&] { renderOne(effects, frame.view(), scale, at); });
                const double many = parallelFrames(effects, frame.view(), scale, threads);
                std::printf("  %-20s %2d threads  one frame %7.2f ms   frames in parallel %7.2f ms (%6.1f fps)\n",
                            mix.name, threads, one, many, 1000 / many);
            }
            if (haveFfmpeg) {
                constexpr int rawFrames = 60;
                const QString fit = QStringLiteral("crop=%1:%2:0:0,scale=%3:%4:flags=bicubic,format=yuv420p")
                                        .arg(source.width()).arg(source.height()).arg(outW).arg(outH);
                const double scaled = ffmpegSeconds(raw, source.width(), source.height(), rawFrames, fit, threads);
                const double plain = ffmpegSeconds(raw, source.width(), source.height(), rawFrames,
                                                   QStringLiteral("null"), threads);
                if (scaled > 0 && plain > 0)
                    std::printf("  %-20s %2d threads  ffmpeg crop+scale+yuv420p %.2f ms per frame (%.2f ms with "
                                "reading)\n",
                                "reference", threads, std::max(scaled - plain, 0.0) * 1000 / rawFrames,
                                scaled * 1000 / rawFrames);
            }
        }
        std::printf("\n");
    }
    return 0;
}
