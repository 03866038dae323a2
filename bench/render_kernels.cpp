// Times the CPU image kernels of the frame renderer against FFmpeg on the same
// frames in the same run: the resampler against swscale (in process, bicubic,
// slice threads) and against the ffmpeg command line's scale filter; the YUV
// conversions against swscale; blur, camera shutter, compositing and spotlight on their
// own. Every figure is printed for 2 threads and for all cores.
#include "ImageBench.h"
#include "base/Image.h"
#include "base/ParallelRows.h"
#include "render/raster/Compositing.h"
#include "render/raster/CursorBlur.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/Resampler.h"
#include "render/raster/YuvConversion.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

using namespace vido;
using namespace vido::bench;

namespace {

struct SwsFrame {
    AVFrame* frame = av_frame_alloc();
    ~SwsFrame() { av_frame_free(&frame); }
};

// Frames must own buffers, or sws_scale_frame copies the source and
// allocates a new destination on every call; these borrow ours.
AVBufferRef* borrow(const uint8_t* data, std::size_t size)
{
    return av_buffer_create(const_cast<uint8_t*>(data), size, [](void*, uint8_t*) {}, nullptr, 0);
}

void wrap(AVFrame* frame, ConstImageView view)
{
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = view.width;
    frame->height = view.height;
    frame->data[0] = const_cast<uint8_t*>(view.data);
    frame->linesize[0] = int(view.stride);
    frame->buf[0] = borrow(view.data, std::size_t(view.stride) * view.height);
}

SwsContext* swsContext(int srcW, int srcH, AVPixelFormat srcFormat, int dstW, int dstH, AVPixelFormat dstFormat,
                       int threads, int flags = SWS_BICUBIC)
{
    SwsContext* context = sws_alloc_context();
    av_opt_set_int(context, "srcw", srcW, 0);
    av_opt_set_int(context, "srch", srcH, 0);
    av_opt_set_int(context, "src_format", srcFormat, 0);
    av_opt_set_int(context, "dstw", dstW, 0);
    av_opt_set_int(context, "dsth", dstH, 0);
    av_opt_set_int(context, "dst_format", dstFormat, 0);
    av_opt_set_int(context, "sws_flags", flags, 0);
    av_opt_set_int(context, "threads", threads, 0);
    if (sws_init_context(context, nullptr, nullptr) < 0) {
        std::fprintf(stderr, "swscale setup failed\n");
        std::exit(1);
    }
    return context;
}

double swsMilliseconds(ConstImageView source, Image& target, int threads, int runs)
{
    SwsContext* context = swsContext(source.width, source.height, AV_PIX_FMT_RGBA, target.width(), target.height(),
                                     AV_PIX_FMT_RGBA, threads);
    SwsFrame in, out;
    wrap(in.frame, source);
    wrap(out.frame, target.view());
    const double ms = milliseconds(runs, [&] { sws_scale_frame(context, out.frame, in.frame); });
    sws_freeContext(context);
    return ms;
}

void line(const char* what, int threads, double ours, const char* reference, double theirs)
{
    if (theirs > 0)
        std::printf("%-44s %2d threads  ours %8.2f ms   %-14s %8.2f ms   ratio %.2fx\n", what, threads, ours,
                    reference, theirs, theirs / ours);
    else
        std::printf("%-44s %2d threads  ours %8.2f ms\n", what, threads, ours);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const bool haveFfmpeg = QProcess::execute(QStringLiteral("sh"), {"-c", "command -v ffmpeg >/dev/null"}) == 0;
    QTemporaryDir folder;
    std::printf("Per frame, median of runs; ratio = reference time / our time (above 1: we are faster).\n\n");

    struct Case {
        int width, height;
        double zoom;
    };
    const Case cases[] = {{2880, 1800, 1.0}, {2880, 1800, 2.0}, {3840, 2160, 1.0}, {3840, 2160, 2.0}};
    for (const Case& c : cases) {
        const Image frame = makeFrame(c.width, c.height);
        Image output(1920, 1080);
        // The zoomed window around the frame's centre fills the output.
        const double scaleX = 1920.0 * c.zoom / c.width;
        const double scaleY = 1080.0 * c.zoom / c.height;
        const ScaleTranslate map{scaleX, scaleY, 960 - scaleX * c.width / 2, 540 - scaleY * c.height / 2};
        const QRect window(c.width / 2 - int(c.width / (2 * c.zoom)), c.height / 2 - int(c.height / (2 * c.zoom)),
                           int(c.width / c.zoom), int(c.height / c.zoom));
        QString raw;
        const int rawFrames = 60;
        if (haveFfmpeg) {
            raw = folder.filePath(QStringLiteral("frame-%1x%2.rgba").arg(c.width).arg(c.height));
            writeRaw(frame, raw);
        }
        const QString crop = c.zoom == 1.0 ? QString() : QStringLiteral("crop=%1:%2:%3:%4,").arg(window.width())
                                                             .arg(window.height()).arg(window.x()).arg(window.y());
        for (int threads : {2, cores}) {
            setParallelThreadCount(threads);
            const double ours = milliseconds(15, [&] {
                resample(frame.view(), output.view(), map, EdgeMode::Clamp);
            });
            const double sws = swsMilliseconds(frame.view(window), output, threads, 15);
            char what[96];
            std::snprintf(what, sizeof what, "resample %dx%d zoom %.0f -> 1920x1080", c.width, c.height, c.zoom);
            line(what, threads, ours, "swscale", sws);
            if (haveFfmpeg) {
                const double scaled = ffmpegSeconds(raw, c.width, c.height, rawFrames,
                                                    crop + QStringLiteral("scale=1920:1080:flags=bicubic"), threads);
                const double plain = ffmpegSeconds(raw, c.width, c.height, rawFrames,
                                                   crop.isEmpty() ? QStringLiteral("null") : crop.chopped(1), threads);
                if (scaled > 0 && plain > 0 && scaled <= plain)
                    std::printf("%-44s %2d threads  ffmpeg -vf scale: below the noise of reading (%.2f ms per frame "
                                "with reading)\n",
                                "", threads, scaled * 1000 / rawFrames);
                else if (scaled > 0 && plain > 0) {
                    const double perFrame = (scaled - plain) * 1000 / rawFrames;
                    std::printf("%-44s %2d threads  ffmpeg -vf scale: %.2f ms per frame (%.2f ms with reading; "
                                "ratio %.2fx)\n",
                                "", threads, perFrame, scaled * 1000 / rawFrames, perFrame / ours);
                }
            }
        }
    }
    std::printf("\n");

    {
        const Image frame = makeFrame(1920, 1080);
        std::vector<uint8_t> luma(1920 * 1080), cb(960 * 540), cr(960 * 540);
        const Yuv420View planes{luma.data(), 1920, cb.data(), 960, cr.data(), 960, 1920, 1080};
        Image rgba(1920, 1080);
        for (int threads : {2, cores}) {
            setParallelThreadCount(threads);
            const double toYuv = milliseconds(15, [&] { rgbaToYuv420(frame.view(), planes, YuvRange::Video); });
            const double toRgba = milliseconds(15, [&] { yuv420ToRgba(planes, rgba.view(), YuvRange::Video); });
            SwsContext* forward = swsContext(1920, 1080, AV_PIX_FMT_RGBA, 1920, 1080, AV_PIX_FMT_YUV420P, threads);
            SwsContext* backward = swsContext(1920, 1080, AV_PIX_FMT_YUV420P, 1920, 1080, AV_PIX_FMT_RGBA, threads);
            // swscale's fast path is off by up to 3 levels; with exact rounding
            // and full chroma interpolation it is as exact as ours.
            SwsContext* exact = swsContext(1920, 1080, AV_PIX_FMT_YUV420P, 1920, 1080, AV_PIX_FMT_RGBA, threads,
                                           SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT);
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            sws_setColorspaceDetails(forward, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
            sws_setColorspaceDetails(backward, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
            sws_setColorspaceDetails(exact, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
            SwsFrame in, yuv, out;
            wrap(in.frame, frame.view());
            wrap(out.frame, rgba.view());
            yuv.frame->format = AV_PIX_FMT_YUV420P;
            yuv.frame->width = 1920;
            yuv.frame->height = 1080;
            yuv.frame->data[0] = luma.data();
            yuv.frame->data[1] = cb.data();
            yuv.frame->data[2] = cr.data();
            yuv.frame->linesize[0] = 1920;
            yuv.frame->linesize[1] = yuv.frame->linesize[2] = 960;
            yuv.frame->buf[0] = borrow(luma.data(), luma.size());
            yuv.frame->buf[1] = borrow(cb.data(), cb.size());
            yuv.frame->buf[2] = borrow(cr.data(), cr.size());
            const double swsToYuv = milliseconds(15, [&] { sws_scale_frame(forward, yuv.frame, in.frame); });
            const double swsToRgba = milliseconds(15, [&] { sws_scale_frame(backward, out.frame, yuv.frame); });
            const double swsToRgbaExact = milliseconds(15, [&] { sws_scale_frame(exact, out.frame, yuv.frame); });
            sws_freeContext(forward);
            sws_freeContext(backward);
            sws_freeContext(exact);
            line("RGBA -> YUV 4:2:0 1920x1080", threads, toYuv, "swscale", swsToYuv);
            line("YUV 4:2:0 -> RGBA 1920x1080", threads, toRgba, "swscale", swsToRgba);
            line("YUV 4:2:0 -> RGBA 1920x1080", threads, toRgba, "swscale exact", swsToRgbaExact);
        }
    }

    {
        const Image cover = makeFrame(600, 300);
        Image blurred(600, 300);
        const Image frame = makeFrame(1920, 1080);
        Image shuttered(1920, 1080);
        for (int threads : {2, cores}) {
            setParallelThreadCount(threads);
            line("Gaussian blur 600x300 sigma 20", threads,
                 milliseconds(25, [&] { gaussianBlur(cover.view(), blurred.view(), 20); }), "", -1);
            line("camera shutter 1920x1080 (pan and zoom)", threads, milliseconds(15, [&] {
                     cameraShutter(frame.view(), shuttered.view(), {18.5, -7.25}, 0.012, {960, 540});
                 }),
                 "", -1);
            line("camera shutter 1920x1080 (pan only)", threads, milliseconds(15, [&] {
                     cameraShutter(frame.view(), shuttered.view(), {18.5, -7.25}, 0, {960, 540});
                 }),
                 "", -1);
            Image canvas = frame.clone();
            line("composite over 1920x1080 (opaque picture)", threads,
                 milliseconds(15, [&] { compositeOver(frame.view(), canvas.view()); }), "", -1);
            Image lit = frame.clone();
            line("spotlight 1920x1080", threads, milliseconds(15, [&] {
                     spotlight(lit.view(), {700, 400}, 140, 1, {0.34, 0.96, 0.73});
                 }),
                 "", -1);
        }
    }
    return 0;
}
