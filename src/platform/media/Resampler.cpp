#include "platform/media/Resampler.h"

#include "base/Error.h"

#include <QCoreApplication>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vido::media {

namespace {

Error unavailable()
{
    return Error(QCoreApplication::translate("Resampler", "Die Abtastrate lässt sich nicht umrechnen."));
}

} // namespace

Resampler::Resampler(int channels, int fromRate, int toRate)
    : channels_(channels)
    , planes_(size_t(channels))
{
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    const bool made = swr_alloc_set_opts2(&context_, &layout, AV_SAMPLE_FMT_FLTP, toRate, &layout, AV_SAMPLE_FMT_FLTP,
                                          fromRate, 0, nullptr)
                          >= 0
                      && av_opt_set_int(context_, "resampler", SWR_ENGINE_SOXR, 0) >= 0 && swr_init(context_) >= 0;
    av_channel_layout_uninit(&layout);
    if (!made) {
        swr_free(&context_);
        throw unavailable();
    }
}

Resampler::~Resampler()
{
    swr_free(&context_);
}

int Resampler::convert(const float* const* input, int frames, std::vector<std::vector<float>>& output)
{
    const int capacity = swr_get_out_samples(context_, input ? frames : 0) + 16;
    output.resize(size_t(channels_));
    for (int c = 0; c < channels_; ++c) {
        output[size_t(c)].resize(size_t(capacity));
        planes_[size_t(c)] = output[size_t(c)].data();
    }
    const int made = swr_convert(context_, reinterpret_cast<uint8_t**>(planes_.data()), capacity,
                                 reinterpret_cast<const uint8_t**>(const_cast<const float**>(input)), input ? frames : 0);
    if (made < 0)
        throw unavailable();
    return made;
}

} // namespace vido::media
