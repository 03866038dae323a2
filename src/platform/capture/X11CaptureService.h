#pragma once

#include "platform/capture/CaptureService.h"

namespace vido {

// The capture service of an X11 session: RandR monitors and EWMH windows,
// pictures through MIT-SHM, XDamage and Composite, sound through PulseAudio,
// segments through libavcodec.
class X11CaptureService : public CaptureService {
public:
    ShareableContent shareableContent(bool includeDesktopWindows, bool onScreenWindowsOnly) override;
    QList<uint32_t> windowsFrontToBack() override;
    QImage stillImage(const CaptureFilter& filter, QSize size) override;
    QList<AudioDevice> microphones() override;
    QList<CaptureDevice> cameras() override;
    bool canEncode(CaptureCodec codec, QSize size) override;
    std::unique_ptr<CaptureStream> startStream(const CaptureFilter& filter, const StreamConfiguration& configuration,
                                               const QString& file, CaptureStreamEvents& events) override;
};

} // namespace vido
