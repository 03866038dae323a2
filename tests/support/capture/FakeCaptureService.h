#pragma once

#include "platform/capture/CaptureService.h"

#include <functional>

namespace vido {

// A capture service without a display server: answers with the content it is
// given and hands out streams the test drives by calling their events.
class FakeCaptureService : public CaptureService {
public:
    struct Started {
        CaptureFilter filter;
        StreamConfiguration configuration;
        QString file;
        CaptureStreamEvents* events = nullptr;
        bool stopped = false;
        uint64_t droppedFrames = 0;
    };

    ShareableContent content;
    std::optional<Error> contentError; // thrown by shareableContent
    QList<AudioDevice> devices;
    QList<CaptureDevice> cameraDevices;
    QList<CaptureCodec> encodable{CaptureCodec::h264, CaptureCodec::hevc};
    std::optional<Error> startError; // thrown by startStream
    QList<std::shared_ptr<Started>> streams;
    int contentRequests = 0;
    QList<uint32_t> frontToBack; // the window server's order

    ShareableContent shareableContent(bool includeDesktopWindows, bool onScreenWindowsOnly) override;
    QList<uint32_t> windowsFrontToBack() override { return frontToBack; }
    QImage stillImage(const CaptureFilter& filter, QSize size) override;
    QList<AudioDevice> microphones() override { return devices; }
    QList<CaptureDevice> cameras() override { return cameraDevices; }
    bool canEncode(CaptureCodec codec, QSize size) override;
    std::unique_ptr<CaptureStream> startStream(const CaptureFilter& filter, const StreamConfiguration& configuration,
                                               const QString& file, CaptureStreamEvents& events) override;
};

} // namespace vido
