// Times the camera bubble (ring and shadow) on a 1080p frame from a
// 1280 × 720 camera picture, with 1 and 8 threads, beside a bare
// compositeOver of an opaque 288 × 288 square in the same run. Target: the
// bubble within 1 ms on 8 threads. Also the framed screen (violet backdrop,
// padding, corners, shadow) beside the plain frame (black, screen composited),
// and the matted camera (virtual background behind a cached person) at
// bubble size and at 720p: targets 2 ms and 8 ms on 8 threads. Then whole
// composed frames of the advanced renderer beside the plain bubble frame:
// split, full and cut-out (outline 3, shadow 0.5) settled within 1.15×, the
// midpoints of a morph and a dissolve within 2.2×; the cut-out also with a
// new camera picture every frame, as a 30 fps camera in a 30 fps export
// (the settled row shows one picture, as a still or a paused preview does). Last the avoiding
// bubble's path over the one-hour project at 60 fps: cold within 4× one pass
// of pointer positions over its samples, warm (from the cache) within 0.25×
// cold.
#include "HourLongProject.h"
#include "ImageBench.h"
#include "base/ParallelRows.h"
#include "camera/render/CameraBubble.h"
#include "camera/render/CameraMatting.h"
#include "camera/render/CameraMotionCache.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/PersonMask.h"
#include "camera/render/VideoCanvasLayers.h"
#include "camera/types/CameraMaskCache.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/Compositor.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/raster/Compositing.h"

#include <cstdio>

using namespace vido;
using namespace vido::bench;

namespace {

// A 256 × 144 mask for every time, its middle third the person.
class MiddlePerson : public CameraMaskCache {
public:
    QString key() const override { return QStringLiteral("bench"); }
    std::optional<CameraMaskEntry> entry(double) const override { return CameraMaskEntry{0, 0, 256 * 144, 256, 144}; }
    std::optional<QByteArray> raster(const CameraMaskEntry&) const override
    {
        QByteArray bytes(256 * 144, char(0));
        for (int y = 0; y < 144; ++y)
            std::fill_n(bytes.data() + y * 256 + 85, 86, char(255));
        return bytes;
    }
};

// One 1080p frame composed at `at` s: the screen and the camera in
// `placement`, through the advanced renderer when `advanced`. The frames
// take turns among `cameraPictures` camera pictures: more than the compositor
// keeps cut-outs of, each frame brings one not cut out yet.
double composedFrame(const CameraPlacement& placement, bool advanced, double at, int cameraPictures = 1)
{
    auto in = std::make_shared<CameraFrameInstruction>();
    in->screenID = 1;
    in->cameraID = 2;
    in->camera = placement;
    in->framing.padding = 0.05;
    in->framing.corners = 0.05;
    in->framing.shadow = 0.5;
    in->maskCache = std::make_shared<const MiddlePerson>();
    in->layers = std::make_shared<VideoCanvasLayers>();
    in->effects = std::make_shared<FrameEffects>(EditingProject(), std::nullopt,
                                                 QHash<QString, KeyboardPolicy::Layout>{});
    if (advanced)
        in->cameraTimeline =
            std::make_shared<const CameraTimeline>(placement, CursorTiming({}, MediaTimeRange::fromSeconds(0, 20)));
    FrameRequest request{MediaTime::fromSeconds(at), in, {}};
    request.sourceFrames.insert(1, std::make_shared<const Image>(makeFrame(1920, 1080)));
    QList<std::shared_ptr<const Image>> pictures;
    for (int k = 0; k < cameraPictures; ++k)
        pictures.append(std::make_shared<const Image>(makeFrame(1280, 720)));
    const Compositor compositor(CompositorKind::rgbaPreview, QSize(1920, 1080));
    int frame = 0;
    return milliseconds(30, [&] {
        request.sourceFrames.insert(2, pictures[frame++ % cameraPictures]);
        compositor.composeImage(request);
    });
}

CameraScene change(double time, CameraPlacement::Layout layout, CameraScene::Transition transition)
{
    CameraScene scene;
    scene.time = time;
    scene.layout = layout;
    scene.transition = transition;
    return scene;
}

// The hour's avoid path, cold (a new key each run) and warm, beside one pass
// of pointer positions over the same samples.
bool avoidingPath()
{
    EditingProject project = hourLongProject();
    project.camera = CameraPlacement();
    project.camera->smartFraming = CameraPlacement::SmartFraming::avoid;
    const FrameEffects effects(project, std::nullopt, {});
    const CursorTiming timing({}, MediaTimeRange::fromSeconds(0, 3600));
    const double step = 1.0 / 60;
    const QRectF canvas(0, 0, 1920, 1080);
    const QSizeF source(1920, 1080);
    const VideoFraming framing;
    const QRectF crop = effects.cropRect(QRectF(QPointF(0, 0), source));
    const int samples = int(std::ceil(3600 / step));
    const double pointer = milliseconds(3, [&] {
        for (int k = 0; k < samples; ++k)
            effects.pointerLocation(FrameTime{k * step, k * step, step}, crop);
    });
    int run = 0;
    const auto request = [&](const EditingProject& p) {
        return CameraMotionCache::Request{p, *p.camera, effects, framing, timing, false, nullptr, canvas, source, step};
    };
    const double cold = milliseconds(3, [&] {
        EditingProject fresh = project;
        fresh.transcriptLanguage = QString::number(++run); // a key not stored yet
        CameraMotionCache::path(request(fresh));
    });
    CameraMotionCache::path(request(project));
    const double warm = milliseconds(3, [&] { CameraMotionCache::path(request(project)); });
    const bool coldOk = cold <= 4 * pointer, warmOk = warm <= 0.25 * cold;
    std::printf("avoid path, hour at 60 fps, cold  %8.1f %8.1f %9.2fx %7.2fx %s\n", cold, pointer, cold / pointer, 4.0,
                coldOk ? "yes" : "no");
    std::printf("avoid path, warm (vs cold)         %8.1f %8.1f %9.2fx %7.2fx %s\n", warm, cold, warm / cold, 0.25,
                warmOk ? "yes" : "no");
    return coldOk && warmOk;
}

} // namespace

int main()
{
    Image frame = makeFrame(1920, 1080);
    const Image camera = makeFrame(1280, 720);
    Image square(288, 288);
    fill(square.view(), {200, 40, 40, 255});
    CameraPlacement placement;
    placement.size = 0.15; // 288 px on 1920
    placement.border = true;
    placement.shadow = 0.5;

    std::printf("%-34s %8s %8s %10s %8s\n", "1080p, per frame", "ours ms", "ref ms", "ratio", "target");
    bool met = true;
    for (const int threads : {1, 8}) {
        setParallelThreadCount(threads);
        const double bubble = milliseconds(200, [&] {
            CameraBubble::composite(frame.view(), camera.view(), placement, std::nullopt, std::nullopt);
        });
        const double bare = milliseconds(200, [&] {
            compositeOver(square.view(), frame.view(QRect(1597, 757, 288, 288)));
        });
        const bool ok = threads != 8 || bubble <= 1.0;
        met = met && ok;
        std::printf("bubble, %d thread%-3s (vs bare square) %8.3f %8.3f %9.2fx %8s %s\n", threads,
                    threads == 1 ? "" : "s", bubble, bare, bubble / bare, threads == 8 ? "<= 1 ms" : "-",
                    threads == 8 ? (ok ? "yes" : "no") : "");
    }

    setParallelThreadCount(8);
    const Image screen = makeFrame(1536, 864);
    const VideoCanvasLayers layers;
    CameraFrameInstruction framed;
    framed.framing.backdrop = VideoFraming::Backdrop::violet;
    framed.framing.padding = 0.1;
    framed.framing.corners = 0.12;
    framed.framing.shadow = 0.5;
    const QRectF fitted(192, 108, 1536, 864);
    const double framedTime = milliseconds(100, [&] {
        layers.drawBackdrop(frame.view(), framed);
        layers.placeScreen(frame.view(), screen.view(), fitted, framed.framing);
    });
    const CanvasLayers plainLayers;
    const CameraFrameInstruction plain;
    const double plainTime = milliseconds(100, [&] {
        plainLayers.drawBackdrop(frame.view(), plain);
        plainLayers.placeScreen(frame.view(), screen.view(), fitted, plain.framing);
    });
    std::printf("framed screen, 8 threads (vs plain)  %8.3f %8.3f %9.2fx %8s\n", framedTime, plainTime,
                framedTime / plainTime, "-");

    CameraFrameInstruction matted;
    matted.camera = placement;
    matted.camera->background = CameraPlacement::Background::virtual_;
    matted.maskCache = std::make_shared<const MiddlePerson>();
    const auto camera720 = std::make_shared<const Image>(makeFrame(1280, 720));
    const auto bubbleSized =
        std::make_shared<const Image>(PersonMask::downscaleForBubble(*camera720, layers.bubbleSide(placement, QSizeF(1920, 1080)).value_or(288)));
    for (const auto& [name, picture, target] :
         {std::tuple{"matted camera, bubble size", bubbleSized, 2.0}, std::tuple{"matted camera, 720p", camera720, 8.0}}) {
        const double ms = milliseconds(20, [&] {
            CameraMatting::matteBackground(picture, matted, 0, 0, layers, nullptr);
        });
        const bool ok = ms <= target;
        met = met && ok;
        std::printf("%-26s 8 threads %8.3f %8s %10s %5.0f ms %s\n", name, ms, "-", "-", target, ok ? "yes" : "no");
    }

    using Layout = CameraPlacement::Layout;
    using Transition = CameraScene::Transition;
    const double plainFrame = composedFrame(placement, false, 1);
    const auto settled = [&](Layout layout) {
        CameraPlacement p = placement;
        p.layout = layout;
        p.cutout = CameraPlacement::CutoutStyle{.outline = 3};
        return p;
    };
    const auto changing = [&](Layout from, Layout to, Transition transition) {
        CameraPlacement p = settled(from);
        p.scenes = QList<CameraScene>{change(10, to, transition)};
        return p;
    };
    struct Row {
        const char* name;
        CameraPlacement placement;
        double at;
        double target; // 0: none
        int cameraPictures = 1;
    };
    const QList<Row> rows{
        {"split", settled(Layout::split), 1, 1.15},
        {"full", settled(Layout::full), 1, 1.15},
        {"cut-out, outline 3, shadow 0.5", settled(Layout::cutout), 1, 1.15},
        {"cut-out, a new picture each frame", settled(Layout::cutout), 1, 0, 6},
        {"morph bubble to full, middle", changing(Layout::pictureInPicture, Layout::full, Transition::morph), 10, 2.2},
        {"dissolve split to full, middle", changing(Layout::split, Layout::full, Transition::dissolve), 10, 2.2},
    };
    std::printf("%-34s %8.3f %8s %10s %8s\n", "plain bubble frame, 8 threads", plainFrame, "-", "-", "-");
    for (const Row& row : rows) {
        const double ms = composedFrame(row.placement, true, row.at, row.cameraPictures);
        if (!(row.target > 0)) {
            std::printf("%-34s %8.3f %8.3f %9.2fx %8s\n", row.name, ms, plainFrame, ms / plainFrame, "-");
            continue;
        }
        const bool ok = ms / plainFrame <= row.target;
        met = met && ok;
        std::printf("%-34s %8.3f %8.3f %9.2fx %7.2fx %s\n", row.name, ms, plainFrame, ms / plainFrame, row.target,
                    ok ? "yes" : "no");
    }

    met = avoidingPath() && met;
    std::printf("target met: %s\n", met ? "yes" : "no");
    return 0;
}
