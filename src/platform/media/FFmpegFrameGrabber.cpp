#include "platform/media/FrameGrabber.h"

#include "base/Error.h"
#include "platform/media/VideoDecoder.h"

namespace vido::media {

namespace {

std::unique_ptr<VideoDecoder> openFitting(const QString& path, QSize box, std::stop_token stop)
{
    VideoDecoderOptions options;
    options.cachedFrames = 1;
    options.fitInside = box;
    return openVideoDecoder(path, 0, options, std::move(stop));
}

FrameGrabber::TimedImage grabTimed(VideoDecoder& decoder, const FrameGrabber::Request& request)
{
    const DecodedFrame frame =
        decoder.frame(request.seconds + request.toleranceAfter, request.tolerance + request.toleranceAfter);
    return {frame.image->clone(), frame.time};
}

Image grab(VideoDecoder& decoder, const FrameGrabber::Request& request)
{
    return grabTimed(decoder, request).image;
}

class FFmpegSession final : public FrameGrabber::Session {
public:
    explicit FFmpegSession(std::unique_ptr<VideoDecoder> decoder) : decoder_(std::move(decoder)) {}
    FrameGrabber::TimedImage image(const FrameGrabber::Request& request) override { return grabTimed(*decoder_, request); }

private:
    std::unique_ptr<VideoDecoder> decoder_;
};

// Asks the grabber afresh for each frame.
class OneByOne final : public FrameGrabber::Session {
public:
    OneByOne(const FrameGrabber& grabber, QString path, QSize box, std::stop_token stop)
        : grabber_(grabber), path_(std::move(path)), box_(box), stop_(std::move(stop))
    {
    }
    FrameGrabber::TimedImage image(const FrameGrabber::Request& request) override
    {
        FrameGrabber::Request boxed = request;
        boxed.maximumSize = box_;
        return {grabber_.image(path_, boxed, stop_), request.seconds};
    }

private:
    const FrameGrabber& grabber_;
    QString path_;
    QSize box_;
    std::stop_token stop_;
};

} // namespace

std::unique_ptr<FrameGrabber::Session> FrameGrabber::open(const QString& path, QSize maximumSize,
                                                          std::stop_token stop) const
{
    return std::make_unique<OneByOne>(*this, path, maximumSize, std::move(stop));
}

std::unique_ptr<FrameGrabber::Session> FFmpegFrameGrabber::open(const QString& path, QSize maximumSize,
                                                                std::stop_token stop) const
{
    return std::make_unique<FFmpegSession>(openFitting(path, maximumSize, std::move(stop)));
}

Image FFmpegFrameGrabber::image(const QString& path, const Request& request, std::stop_token stop) const
{
    const auto decoder = openFitting(path, request.maximumSize, std::move(stop));
    return grab(*decoder, request);
}

std::vector<Image> FFmpegFrameGrabber::images(const QString& path, const std::vector<Request>& requests,
                                              std::stop_token stop) const
{
    std::vector<Image> images;
    if (requests.empty())
        return images;
    const auto decoder = openFitting(path, requests.front().maximumSize, stop);
    images.reserve(requests.size());
    for (const Request& request : requests) {
        try {
            images.push_back(grab(*decoder, request));
        } catch (const Error&) {
            if (stop.stop_requested())
                throw;
            images.emplace_back();
        }
    }
    return images;
}

} // namespace vido::media
