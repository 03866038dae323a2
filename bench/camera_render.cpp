// Times the camera bubble (ring and shadow) on a 1080p frame from a
// 1280 × 720 camera picture, with 1 and 8 threads, beside a bare
// compositeOver of an opaque 288 × 288 square in the same run. Target: the
// bubble within 1 ms on 8 threads. Also the framed screen (violet backdrop,
// padding, corners, shadow) beside the plain frame (black, screen composited).
#include "ImageBench.h"
#include "base/ParallelRows.h"
#include "camera/render/CameraBubble.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/CameraFrameInstruction.h"
#include "render/raster/Compositing.h"

#include <cstdio>

using namespace vido;
using namespace vido::bench;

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
    std::printf("target met: %s\n", met ? "yes" : "no");
    return 0;
}
