#include "platform/media/FrameGrabber.h"

#include "platform/media/FrameConverter.h"
#include "platform/media/VideoDecoder.h"

namespace vido::media {

Image FFmpegFrameGrabber::image(const QString& path, const Request& request, std::stop_token stop) const
{
    VideoDecoderOptions options;
    options.cachedFrames = 1;
    const auto decoder = openVideoDecoder(path, 0, options, std::move(stop));
    const DecodedFrame frame = decoder->frame(request.seconds, request.tolerance);
    const Image& image = *frame.image;
    const QSize size = image.rect().size();
    if (request.maximumSize.isEmpty() || (size.width() <= request.maximumSize.width()
                                          && size.height() <= request.maximumSize.height()))
        return image.clone();
    const QSize fitted = size.scaled(request.maximumSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return scaled(image, fitted);
}

} // namespace vido::media
