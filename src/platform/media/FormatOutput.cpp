#include "platform/media/FormatOutput.h"

#include "platform/media/MediaError.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace vido::media {

FormatOutput::FormatOutput(const QString& path, const char* container, std::stop_token stop)
    : path_(path)
    , stop_(std::move(stop))
{
    check(avformat_alloc_output_context2(&context_, nullptr, container, path.toUtf8().constData()));
    context_->interrupt_callback = {&FormatOutput::interrupted, this};
}

FormatOutput::~FormatOutput()
{
    if (context_ && context_->pb)
        avio_closep(&context_->pb);
    avformat_free_context(context_);
}

int FormatOutput::interrupted(void* self)
{
    return static_cast<FormatOutput*>(self)->stop_.stop_requested() ? 1 : 0;
}

void FormatOutput::check(int result) const
{
    if (result < 0)
        throw WriteError(path_, stop_.stop_requested() ? AVERROR_EXIT : result);
}

void FormatOutput::open(AVDictionary* options)
{
    const QByteArray name = path_.toUtf8();
    int result = avio_open2(&context_->pb, name.constData(), AVIO_FLAG_WRITE, &context_->interrupt_callback, nullptr);
    if (result >= 0)
        result = avformat_write_header(context_, &options);
    av_dict_free(&options);
    check(result);
}

void FormatOutput::finish()
{
    check(av_write_trailer(context_));
    check(avio_closep(&context_->pb));
}

} // namespace vido::media
