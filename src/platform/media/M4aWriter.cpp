#include "platform/media/M4aWriter.h"

#include "platform/media/EncoderSettings.h"
#include "platform/media/FormatOutput.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
}

namespace vido::media {

struct M4aWriter::State {
    State(const QString& path, std::stop_token stop)
        : output(path, "ipod", stop)
    {
    }
    ~State()
    {
        if (fifo)
            av_audio_fifo_free(fifo);
    }

    FormatOutput output;
    CodecPtr encoder;
    AVStream* stream = nullptr;
    AVAudioFifo* fifo = nullptr;
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    int64_t next = 0; // samples handed to the encoder

    void drain()
    {
        for (;;) {
            const int result = avcodec_receive_packet(encoder.get(), packet.get());
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return;
            output.check(result);
            packet->stream_index = stream->index;
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            output.check(av_interleaved_write_frame(output.context(), packet.get()));
        }
    }

    // Whole encoder frames, and with `flush` the rest and the encoder's tail.
    void encode(bool flush)
    {
        const int size = encoder->frame_size;
        while (av_audio_fifo_size(fifo) >= size || (flush && av_audio_fifo_size(fifo) > 0)) {
            const int n = std::min(size, av_audio_fifo_size(fifo));
            av_frame_unref(frame.get());
            frame->nb_samples = n;
            frame->format = AV_SAMPLE_FMT_FLTP;
            frame->sample_rate = encoder->sample_rate;
            output.check(av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout));
            output.check(av_frame_get_buffer(frame.get(), 0));
            av_audio_fifo_read(fifo, reinterpret_cast<void**>(frame->extended_data), n);
            frame->pts = next;
            next += n;
            output.check(avcodec_send_frame(encoder.get(), frame.get()));
            drain();
        }
        if (flush) {
            output.check(avcodec_send_frame(encoder.get(), nullptr));
            drain();
        }
    }
};

M4aWriter::M4aWriter(const QString& path, int rate, int channels, int bitRate, const QString& title,
                     std::stop_token stop)
    : state_(std::make_unique<State>(path, stop))
{
    State& s = *state_;
    const bool globalHeader = s.output.context()->oformat->flags & AVFMT_GLOBALHEADER;
    int result = 0;
    s.encoder = openAudioEncoder(AudioStreamFormat{AudioCodec::aac, rate, channels, int64_t(bitRate) * 1000}, globalHeader,
                                 result);
    s.output.check(result);
    AVCodecContext* encoder = s.encoder.get();
    s.stream = avformat_new_stream(s.output.context(), nullptr);
    if (!s.stream)
        s.output.check(AVERROR(ENOMEM));
    s.output.check(avcodec_parameters_from_context(s.stream->codecpar, encoder));
    s.stream->time_base = encoder->time_base;
    // Stored even when empty.
    s.output.check(av_dict_set(&s.output.context()->metadata, "title", title.toUtf8().constData(), 0));
    s.fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, std::max(encoder->frame_size, 1024));
    if (!s.fifo)
        s.output.check(AVERROR(ENOMEM));
    s.output.open();
}

M4aWriter::~M4aWriter() = default;

void M4aWriter::write(const float* const* channels, int frames)
{
    // The FIFO only reads the samples.
    auto** planes = reinterpret_cast<void**>(const_cast<float**>(channels));
    state_->output.check(av_audio_fifo_write(state_->fifo, planes, frames));
    state_->encode(false);
}

void M4aWriter::finish()
{
    state_->encode(true);
    state_->output.finish();
}

} // namespace vido::media
