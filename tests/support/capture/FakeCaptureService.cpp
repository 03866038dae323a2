#include "support/capture/FakeCaptureService.h"

namespace vido {

namespace {

class FakeStream : public CaptureStream {
public:
    explicit FakeStream(std::shared_ptr<FakeCaptureService::Started> record) : record_(std::move(record)) {}
    void stop() override { record_->stopped = true; }
    uint64_t droppedFrames() const override { return record_->droppedFrames; }

private:
    std::shared_ptr<FakeCaptureService::Started> record_;
};

} // namespace

ShareableContent FakeCaptureService::shareableContent(bool, bool)
{
    ++contentRequests;
    if (contentError)
        throw *contentError;
    return content;
}

QImage FakeCaptureService::stillImage(const CaptureFilter&, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

bool FakeCaptureService::canEncode(CaptureCodec codec, QSize)
{
    return encodable.contains(codec);
}

std::unique_ptr<CaptureStream> FakeCaptureService::startStream(const CaptureFilter& filter, const StreamConfiguration& configuration,
                                                               const QString& file, CaptureStreamEvents& events)
{
    if (startError)
        throw *startError;
    auto record = std::make_shared<Started>(Started{filter, configuration, file, &events, false, 0});
    streams.append(record);
    return std::make_unique<FakeStream>(record);
}

} // namespace vido
