// One movie export of a take with automatic zooms, a smoothed pointer,
// motion and camera blur and two covers, timed from start to publication:
//   bench_export <take> <destination> <h264|hevc|prores|gif> <fast 0|1> <seconds> [fps] [bubble|cutout]
// With a camera mode the camera.mov beside the take shows as a bubble, or
// as a cut-out that avoids the pointer.
// Prints the wall time in seconds (bench/export.sh compares it with ffmpeg).
#include "camera/render/CameraRenderServices.h"
#include "composition/MediaServices.h"
#include "composition/MovieExport.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>

using namespace vido;

namespace {

EditingProject benchProject(double seconds)
{
    QList<RecordedClick> clicks;
    for (double t = 2; t < seconds - 2; t += 7)
        clicks.append({t, 0.3 + 0.4 * std::fmod(t / 13, 1), 0.4, std::nullopt});
    EditingProject project(clicks); // automatic zooms from the clicks
    project.framing = VideoFraming{.aspect = VideoFraming::Aspect::wide};
    QList<PointerSample> pointer;
    for (int i = 0; i <= int(seconds * 60); ++i) {
        PointerSample sample;
        sample.seconds = i / 60.0;
        const double phase = std::fmod(sample.seconds, 4) / 4;
        sample.x = 0.2 + 0.6 * (phase < 0.5 ? 2 * phase : 2 - 2 * phase);
        sample.y = 0.5;
        pointer.append(sample);
    }
    project.pointer = pointer;
    PointerStyle style;
    style.motionBlur = 60;
    style.cameraBlur = true;
    project.pointerStyle = style;
    QList<CoverRegion> covers;
    for (auto coverStyle : {CoverRegion::Style::blur, CoverRegion::Style::pixel}) {
        CoverRegion cover;
        cover.end = seconds;
        cover.x = 0.1 + 0.5 * covers.size();
        cover.y = 0.2;
        cover.width = 0.2;
        cover.height = 0.15;
        cover.style = coverStyle;
        covers.append(cover);
    }
    project.covers = covers;
    return project;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "bench_export <take> <destination> <h264|hevc|prores|gif> <fast 0|1> <seconds> [fps] "
                             "[bubble|cutout]\n");
        return 2;
    }
    const QString format = QString::fromUtf8(argv[3]);
    const double seconds = std::atof(argv[5]);
    EditorVideo::MovieExportJob request;
    installCameraRenderServices(request.services);
    request.project = benchProject(seconds);
    const QString camera = argc > 7 ? QString::fromUtf8(argv[7]) : QString();
    if (camera == "bubble" || camera == "cutout") {
        request.project.camera = CameraPlacement();
        if (camera == "cutout") {
            request.project.camera->layout = CameraPlacement::Layout::cutout;
            request.project.camera->smartFraming = CameraPlacement::SmartFraming::avoid;
            request.project.camera->cutout = CameraPlacement::CutoutStyle{.outline = 3};
            request.project.camera->shadow = 0.5;
        }
    }
    const media::FFmpegProber prober;
    request.asset = EditorVideo::makeSourceComposition(QString::fromUtf8(argv[1]), request.project, prober);
    request.range = MediaTimeRange::fromSeconds(0, seconds);
    request.destination = QString::fromUtf8(argv[2]);
    request.settings.format = format == "hevc"     ? VideoExportSettings::Format::hevc
                              : format == "prores" ? VideoExportSettings::Format::proRes422
                              : format == "gif"    ? VideoExportSettings::Format::gif
                                                   : VideoExportSettings::Format::h264;
    if (std::atoi(argv[4]))
        request.settings.quality = VideoExportSettings::Quality::compact;
    if (argc > 6)
        request.settings.fps = std::atoi(argv[6]);
    if (format == "gif")
        request.settings.shortEdge = 720;
    request.sourceURL = request.asset.movie.path;
    const auto start = std::chrono::steady_clock::now();
    try {
        EditorVideo::exportMovie(request, [](ExportProgress) {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%.3f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
