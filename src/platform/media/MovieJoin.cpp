#include "platform/media/MovieJoin.h"

#include "platform/media/FormatInput.h"
#include "platform/media/FormatOutput.h"
#include "platform/media/MediaError.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace vido::media {

PieceWithoutVideo::PieceWithoutVideo(const QString& path)
    : Error(QCoreApplication::translate("MovieJoin", "Die Datei „%1“ enthält keine Videospur.").arg(path))
{
}

namespace {

struct Piece {
    std::unique_ptr<FormatInput> input;
    int video = -1;
    std::vector<int> audio; // stream indices in file order
    MediaTime length;
};

struct Packet {
    AVPacket* packet = av_packet_alloc();
    ~Packet() { av_packet_free(&packet); }
};

class Output {
public:
    Output(const QString& target, std::stop_token stop)
        : file_(target, "mp4", std::move(stop))
    {
    }

    AVStream* addStream(const AVStream* from)
    {
        AVStream* stream = avformat_new_stream(file_.context(), nullptr);
        if (!stream)
            file_.check(AVERROR(ENOMEM));
        file_.check(avcodec_parameters_copy(stream->codecpar, from->codecpar));
        // A tag the MP4 muxer knows for this codec stays ("hvc1"); any other is its choice.
        if (av_codec_get_id(file_.context()->oformat->codec_tag, from->codecpar->codec_tag) != from->codecpar->codec_id)
            stream->codecpar->codec_tag = 0;
        stream->time_base = from->time_base;
        last_.push_back(AV_NOPTS_VALUE);
        return stream;
    }
    void open() { file_.open(); }
    AVRational timeBase(int index) const { return file_.context()->streams[index]->time_base; }
    // Decoding times stay increasing across a seam, where the next piece's
    // first frames were stored ahead of their show time.
    void write(AVPacket* packet, int index)
    {
        int64_t& last = last_[size_t(index)];
        if (last != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE && packet->dts <= last)
            packet->dts = last + 1;
        if (packet->pts != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE && packet->pts < packet->dts)
            packet->pts = packet->dts;
        if (packet->dts != AV_NOPTS_VALUE)
            last = packet->dts;
        packet->stream_index = index;
        packet->pos = -1;
        file_.check(av_interleaved_write_frame(file_.context(), packet));
    }
    bool hasPackets(int index) const { return last_[size_t(index)] != AV_NOPTS_VALUE; }
    void finish() { file_.finish(); }

private:
    FormatOutput file_;
    std::vector<int64_t> last_;
};

int64_t rescale(int64_t value, AVRational from, AVRational to)
{
    return av_rescale_q_rnd(value, from, to, AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

int64_t inTimeBase(MediaTime time, AVRational base)
{
    return rescale(time.value(), AVRational{1, time.timescale()}, base);
}

void copyTurn(const AVStream* from, AVStream* to)
{
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(from, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix)
        return;
    if (uint8_t* copy = av_stream_new_side_data(to, AV_PKT_DATA_DISPLAYMATRIX, size))
        std::memcpy(copy, matrix, size);
}

Piece openPiece(const JoinPiece& piece, std::stop_token stop)
{
    Piece result;
    result.input = std::make_unique<FormatInput>(piece.path, stop);
    result.length = piece.length;
    AVFormatContext* context = result.input->context();
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVMediaType type = context->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && result.video < 0 && !(context->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC))
            result.video = int(i);
        else if (type == AVMEDIA_TYPE_AUDIO)
            result.audio.push_back(int(i));
        else
            context->streams[i]->discard = AVDISCARD_ALL;
    }
    if (result.video < 0)
        throw PieceWithoutVideo(piece.path);
    return result;
}

// Copies the piece's packets of its video range, moved to `cursor`.
void copyPiece(const Piece& piece, Output& output, MediaTime cursor)
{
    AVFormatContext* context = piece.input->context();
    const AVStream* video = context->streams[piece.video];
    const int64_t videoStart = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    const int64_t videoEnd = videoStart + inTimeBase(piece.length, video->time_base);
    int64_t videoReached = AV_NOPTS_VALUE;
    Packet holder;
    AVPacket* packet = holder.packet;
    for (;;) {
        const int result = av_read_frame(context, packet);
        if (result == AVERROR_EOF)
            break;
        if (result < 0) {
            // A file cut off by a crash ends in a broken fragment after what was measured.
            if (result != AVERROR_EXIT && videoReached != AV_NOPTS_VALUE && videoReached >= videoEnd)
                break;
            throw readError(piece.input->path(), piece.input->stopRequested() ? AVERROR_EXIT : result);
        }
        const AVStream* in = context->streams[packet->stream_index];
        int index = -1;
        if (packet->stream_index == piece.video) {
            index = 0;
        } else {
            for (size_t i = 0; i < piece.audio.size(); ++i)
                if (piece.audio[i] == packet->stream_index)
                    index = 1 + int(i);
        }
        const int64_t start = rescale(videoStart, video->time_base, in->time_base);
        const int64_t end = rescale(videoEnd, video->time_base, in->time_base);
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        bool keep = index >= 0 && at != AV_NOPTS_VALUE;
        if (keep && index == 0) {
            keep = at < end;
            if (keep)
                videoReached = std::max(videoReached == AV_NOPTS_VALUE ? at : videoReached, at + packet->duration);
        } else if (keep) {
            // Within the range; the encoder's lead-in packet ending at its start
            // only opens a track, where the movie's edit list skips it.
            const int64_t packetEnd = at + packet->duration;
            keep = packetEnd <= end && (at >= start || (packetEnd >= start && !output.hasPackets(index)));
        }
        if (keep) {
            const AVRational outBase = output.timeBase(index);
            const int64_t shift = inTimeBase(cursor, outBase);
            if (packet->pts != AV_NOPTS_VALUE)
                packet->pts = rescale(packet->pts - start, in->time_base, outBase) + shift;
            if (packet->dts != AV_NOPTS_VALUE)
                packet->dts = rescale(packet->dts - start, in->time_base, outBase) + shift;
            packet->duration = rescale(packet->duration, in->time_base, outBase);
            output.write(packet, index);
        }
        av_packet_unref(packet);
    }
}

} // namespace

void joinMovies(const QList<JoinPiece>& pieces, const QString& target, std::stop_token stop)
{
    if (pieces.isEmpty())
        throw readError(target, AVERROR_STREAM_NOT_FOUND);
    // Every piece is looked at before anything is written, but only one is
    // held open at a time: an open movie keeps megabytes of probed packets.
    Output output(target, stop);
    size_t audioTracks = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece piece = openPiece(pieces[i], stop);
        const AVFormatContext* context = piece.input->context();
        if (i == 0)
            copyTurn(context->streams[piece.video], output.addStream(context->streams[piece.video]));
        for (; audioTracks < piece.audio.size(); ++audioTracks)
            output.addStream(context->streams[piece.audio[audioTracks]]);
    }
    output.open();

    MediaTime cursor = MediaTime::zero();
    for (const JoinPiece& piece : pieces) {
        copyPiece(openPiece(piece, stop), output, cursor);
        cursor = cursor + piece.length;
    }
    output.finish();
}

} // namespace vido::media
