#pragma once

#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProber.h"

#include <QImage>
#include <QStringList>
#include <optional>
#include <stop_token>

namespace vido {

// What the finished sheet shows of a written file: the movie's first frame
// within 900 × 450 and its facts (resolution, frame rate, size). Never
// fails: a fact that cannot be read is left out. Runs off the main thread.
struct ExportFileFacts {
    static constexpr QSize posterSize{900, 450};

    std::optional<QImage> poster;
    QStringList parts;
    // The movie as probed; none for a GIF or a file that does not probe.
    std::optional<media::MediaInfo> info;

    static ExportFileFacts read(const QString& file, bool gif, const media::MediaProber& prober,
                                const media::FrameGrabber& grabber, std::stop_token stop = {});
};

} // namespace vido
