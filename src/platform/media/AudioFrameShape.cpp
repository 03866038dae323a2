#include "platform/media/AudioFrameShape.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace vido::media {

namespace {

// The frame's layout with an order a converter takes; false when it has none.
bool usableLayout(const AVFrame* frame, AVChannelLayout& layout)
{
    const int channels = frame->ch_layout.nb_channels;
    if (channels <= 0)
        return false;
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&layout, channels);
        return true;
    }
    return av_channel_layout_copy(&layout, &frame->ch_layout) >= 0;
}

} // namespace

AudioFrameShape::~AudioFrameShape()
{
    av_channel_layout_uninit(&layout_);
}

bool AudioFrameShape::matches(const AVFrame* frame) const
{
    if (format_ < 0 || frame->format != format_ || frame->sample_rate != rate_)
        return false;
    AVChannelLayout layout{};
    const bool same = usableLayout(frame, layout) && av_channel_layout_compare(&layout, &layout_) == 0;
    av_channel_layout_uninit(&layout);
    return same;
}

bool AudioFrameShape::remember(const AVFrame* frame)
{
    forget();
    if (frame->format < 0 || frame->format >= AV_SAMPLE_FMT_NB || frame->sample_rate <= 0
        || !usableLayout(frame, layout_)) {
        forget();
        return false;
    }
    format_ = frame->format;
    rate_ = frame->sample_rate;
    return true;
}

void AudioFrameShape::forget()
{
    av_channel_layout_uninit(&layout_);
    format_ = -1;
    rate_ = 0;
}

} // namespace vido::media
