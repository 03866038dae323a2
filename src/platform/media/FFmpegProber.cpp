#include "platform/media/MediaProber.h"

#include "platform/media/FormatInput.h"
#include "platform/media/MediaError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace vido::media {

std::optional<TrackInfo> MediaInfo::track(TrackKind kind, int ordinal) const
{
    for (const TrackInfo& track : tracks)
        if (track.kind == kind && ordinal-- == 0)
            return track;
    return std::nullopt;
}

int MediaInfo::count(TrackKind kind) const
{
    return int(std::count_if(tracks.begin(), tracks.end(), [kind](const TrackInfo& t) { return t.kind == kind; }));
}

namespace {

int rotationOf(const AVStream* stream)
{
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (!std::isfinite(counterClockwise))
        return 0;
    const int clockwise = int(std::lround(-counterClockwise / 90.0)) * 90;
    return ((clockwise % 360) + 360) % 360;
}

// Packets as the demuxer delivers them: the only truth for a file whose
// header was never finished.
struct PacketScan {
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t end = std::numeric_limits<int64_t>::min();
    int64_t count = 0;
    std::vector<int64_t> times;
};

std::vector<PacketScan> scanPackets(const FormatInput& input)
{
    AVFormatContext* context = input.context();
    std::vector<PacketScan> scans(context->nb_streams);
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(context, packet) >= 0) {
        const int index = packet->stream_index;
        const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (index >= 0 && index < int(scans.size()) && time != AV_NOPTS_VALUE
            && !(packet->flags & AV_PKT_FLAG_CORRUPT)) {
            PacketScan& scan = scans[index];
            scan.first = std::min(scan.first, time);
            scan.end = std::max(scan.end, time + std::max<int64_t>(packet->duration, 0));
            ++scan.count;
            if (context->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                scan.times.push_back(time);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (input.stopRequested())
        throw readError(input.path(), AVERROR_EXIT);
    return scans;
}

// Frame intervals that differ by more than a tick (after sorting out the
// B-frame reordering) mean the rate varies.
bool variesInRate(std::vector<int64_t> times)
{
    if (times.size() < 3)
        return false;
    std::sort(times.begin(), times.end());
    int64_t shortest = std::numeric_limits<int64_t>::max();
    int64_t longest = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        const int64_t step = times[i] - times[i - 1];
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    return longest - shortest > std::max<int64_t>(1, longest / 100);
}

bool headerIsComplete(const AVFormatContext* context)
{
    if (context->duration == AV_NOPTS_VALUE || context->duration <= 0)
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if (stream->duration == AV_NOPTS_VALUE || stream->duration <= 0)
            return false;
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && stream->nb_frames <= 0)
            return false;
    }
    return true;
}

} // namespace

TrackInfo describeStream(const AVStream* stream)
{
    const AVCodecParameters* parameters = stream->codecpar;
    TrackInfo track;
    track.index = stream->index;
    track.kind = parameters->codec_type == AVMEDIA_TYPE_VIDEO ? TrackKind::video
               : parameters->codec_type == AVMEDIA_TYPE_AUDIO ? TrackKind::audio
                                                              : TrackKind::other;
    // An attached picture (cover art) is no video track.
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
        track.kind = TrackKind::other;
    track.codec = QString::fromUtf8(avcodec_get_name(parameters->codec_id));
    track.timeBaseNum = stream->time_base.num;
    track.timeBaseDen = stream->time_base.den;
    if (track.kind == TrackKind::video) {
        track.size = QSize(parameters->width, parameters->height);
        track.rotation = rotationOf(stream);
    } else if (track.kind == TrackKind::audio) {
        track.sampleRate = parameters->sample_rate;
        track.channels = parameters->ch_layout.nb_channels;
    }
    return track;
}

MediaInfo FFmpegProber::probe(const QString& path, std::stop_token stop) const
{
    FormatInput input(path, std::move(stop));
    AVFormatContext* context = input.context();
    const bool complete = headerIsComplete(context);
    const std::vector<PacketScan> scans = complete ? std::vector<PacketScan>() : scanPackets(input);

    MediaInfo info;
    info.path = path;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        TrackInfo track = describeStream(stream);
        if (complete) {
            track.start = stream->start_time == AV_NOPTS_VALUE ? 0 : seconds(stream->start_time, stream);
            track.duration = seconds(stream->duration, stream);
            track.frameCount = stream->nb_frames;
        } else if (scans[i].count > 0) {
            track.start = seconds(scans[i].first, stream);
            track.duration = seconds(scans[i].end - scans[i].first, stream);
            track.frameCount = scans[i].count;
        }
        if (track.kind == TrackKind::video) {
            if (track.duration > 0)
                track.nominalFrameRate = double(track.frameCount) / track.duration;
            if (complete) {
                const AVRational average = stream->avg_frame_rate;
                const AVRational real = stream->r_frame_rate;
                track.variableFrameRate = average.num > 0 && real.num > 0
                                       && std::abs(av_q2d(average) - av_q2d(real)) > 0.01 * av_q2d(real);
            } else {
                track.variableFrameRate = variesInRate(scans[i].times);
            }
        }
        info.duration = std::max(info.duration, track.end());
        info.tracks.append(track);
    }
    if (complete)
        info.duration = std::max(info.duration, double(context->duration) / AV_TIME_BASE);
    return info;
}

} // namespace vido::media
