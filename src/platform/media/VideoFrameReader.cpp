#include "platform/media/VideoFrameReader.h"

#include "base/Cancelled.h"
#include "platform/media/FFmpegPointers.h"
#include "platform/media/FormatInput.h"
#include "platform/media/FrameConverter.h"
#include "platform/media/MediaError.h"

#include <QCoreApplication>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace vido::media {

namespace {

// Whether plane 0 of the format holds 8-bit luma a byte a pixel.
bool lumaPlaneFirst(int format)
{
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(format));
    return desc && !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL))
        && desc->nb_components >= 1 && desc->comp[0].plane == 0 && desc->comp[0].depth == 8 && desc->comp[0].step == 1;
}

} // namespace

struct VideoFrameReader::State {
    State(const QString& path, std::stop_token stop) : input(path, stop), stop(std::move(stop)) { }
    ~State() { sws_freeContext(scaler); }

    FormatInput input;
    std::stop_token stop;
    AVStream* stream = nullptr;
    TrackInfo track;
    CodecPtr codec;
    PacketPtr packet{av_packet_alloc()};
    FramePtr frame{av_frame_alloc()};
    bool draining = false;
    double from = 0;
    SwsContext* scaler = nullptr;
    std::vector<uint8_t> gray;
    std::vector<uint8_t> turned;
    FrameConverter converter;

    // The next decoded frame at or after the start time and its time; false at the end.
    bool decode(double& time)
    {
        for (;;) {
            throwIfStopped(stop);
            if (!input.decodeNext(codec.get(), stream->index, packet.get(), frame.get(), draining))
                return false;
            int64_t pts = frame->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE)
                pts = frame->pts;
            if (pts == AV_NOPTS_VALUE)
                continue;
            time = seconds(pts, stream);
            if (time >= from - 1e-6)
                return true;
        }
    }
};

VideoFrameReader::VideoFrameReader(const QString& path, double from, std::stop_token stop, int ordinal)
    : state_(std::make_unique<State>(path, std::move(stop)))
{
    State& s = *state_;
    const int found = s.input.selectTrack(TrackKind::video, ordinal);
    if (found < 0)
        throw readError(path, QCoreApplication::translate("VideoFrameReader",
                                                          "Die Datei enthält keine abspielbare Videospur."));
    s.stream = s.input.stream(found);
    s.track = describeStream(s.stream);
    s.track.start = s.stream->start_time == AV_NOPTS_VALUE ? 0 : seconds(s.stream->start_time, s.stream);
    if (s.stream->duration != AV_NOPTS_VALUE)
        s.track.duration = seconds(s.stream->duration, s.stream);
    else if (s.input.context()->duration != AV_NOPTS_VALUE)
        s.track.duration = double(s.input.context()->duration) / AV_TIME_BASE;
    s.codec = s.input.openDecoder(found, 0);
    s.from = from;
    if (from > s.track.start)
        av_seek_frame(s.input.context(), s.stream->index, timestamp(from, s.stream), AVSEEK_FLAG_BACKWARD);
}

VideoFrameReader::~VideoFrameReader() = default;

const TrackInfo& VideoFrameReader::track() const
{
    return state_->track;
}

bool VideoFrameReader::next(LumaFrame& out)
{
    State& s = *state_;
    double time = 0;
    while (s.decode(time)) {
        const AVFrame* f = s.frame.get();
        const uint8_t* data = f->data[0];
        std::ptrdiff_t stride = f->linesize[0];
        if (!lumaPlaneFirst(f->format)) {
            s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, AVPixelFormat(f->format), f->width,
                                            f->height, AV_PIX_FMT_GRAY8, SWS_POINT, nullptr, nullptr, nullptr);
            if (!s.scaler)
                continue;
            s.gray.resize(size_t(f->width) * size_t(f->height));
            uint8_t* planes[4] = {s.gray.data(), nullptr, nullptr, nullptr};
            int strides[4] = {f->width, 0, 0, 0};
            sws_scale(s.scaler, f->data, f->linesize, 0, f->height, planes, strides);
            data = s.gray.data();
            stride = f->width;
        }
        out = {time, data, f->width, f->height, stride};
        const int rotation = s.track.rotation;
        if (rotation % 360 != 0) {
            // Clockwise turns that make the picture upright.
            const bool across = rotation % 180 != 0;
            const int w = across ? f->height : f->width;
            const int h = across ? f->width : f->height;
            s.turned.resize(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y) {
                uint8_t* row = s.turned.data() + size_t(y) * size_t(w);
                for (int x = 0; x < w; ++x) {
                    int sx = x, sy = y;
                    if (rotation == 90) {
                        sx = y;
                        sy = f->height - 1 - x;
                    } else if (rotation == 180) {
                        sx = f->width - 1 - x;
                        sy = f->height - 1 - y;
                    } else if (rotation == 270) {
                        sx = f->width - 1 - y;
                        sy = x;
                    }
                    row[x] = data[sy * stride + sx];
                }
            }
            out = {time, s.turned.data(), w, h, w};
        }
        return true;
    }
    return false;
}

bool VideoFrameReader::next(double& time, QSize& natural)
{
    State& s = *state_;
    if (!s.decode(time))
        return false;
    const AVFrame* f = s.frame.get();
    natural = s.track.rotation % 180 != 0 ? QSize(f->height, f->width) : QSize(f->width, f->height);
    return true;
}

Image VideoFrameReader::picture(QSize box)
{
    State& s = *state_;
    const AVFrame* f = s.frame.get();
    const bool turned = s.track.rotation % 180 != 0;
    const QSize upright = turned ? QSize(f->height, f->width) : QSize(f->width, f->height);
    QSize coded;
    if (!box.isEmpty() && (upright.width() > box.width() || upright.height() > box.height())) {
        const QSize fitted = upright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        coded = turned ? fitted.transposed() : fitted;
    }
    return s.converter.convert(f, s.track.rotation, coded);
}

bool VideoFrameReader::next(PictureFrame& out, QSize box)
{
    double time = 0;
    QSize natural;
    while (next(time, natural)) {
        Image image = picture(box);
        if (image.isNull())
            continue;
        out = {time, natural, std::move(image)};
        return true;
    }
    return false;
}

} // namespace vido::media
