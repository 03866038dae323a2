#include "composition/GifExport.h"

#include "base/Cancelled.h"
#include "base/MediaTime.h"
#include "composition/EditorError.h"
#include "platform/media/GifWriter.h"
#include "platform/media/MediaProber.h"
#include "platform/media/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vido::GifExport {

int64_t frameCount(double seconds, int fps)
{
    if (!std::isfinite(seconds) || seconds < 0 || fps < 1 || seconds * fps > double(std::numeric_limits<int32_t>::max()))
        throw EditorError(EditorError::Kind::unsupportedExport);
    const MediaTime duration = MediaTime::fromSeconds(seconds, 60000);
    const int64_t n = (duration.value() * fps + duration.timescale() - 1) / duration.timescale();
    return n < 2 ? 1 : n;
}

int64_t frameStart(int64_t i, int fps, int64_t previous)
{
    return i == 0 ? 0 : std::max(previous + 2, (200 * i + fps) / (2 * fps));
}

void write(const QString& movie, const QString& gif, int fps, const std::function<void(ExportProgress)>& progress,
           std::stop_token stop)
{
    const media::MediaInfo info = media::FFmpegProber().probe(movie, stop);
    const auto track = info.track(media::TrackKind::video);
    if (!track)
        throw EditorError(EditorError::Kind::noVideo);
    const double seconds = info.duration;
    const int rate = std::min(fps, highestFps);
    const int64_t n = frameCount(seconds, rate);
    const auto decoder = media::openVideoDecoder(movie, 0, {}, stop);
    media::GifWriter writer(gif, track->displaySize(), stop);
    // Movie frames lie on multiples of 1 / fps; a hundredth of one absorbs rounding.
    const double sourceFrame = 1.0 / fps;
    int64_t start = 0;
    for (int64_t i = 0; i < n; ++i) {
        throwIfStopped(stop);
        const double t = std::min(double(i) / rate, std::max(seconds - 0.5 / rate, 0.0));
        const media::DecodedFrame frame = decoder->frame(t + 0.01 * sourceFrame, 0.5 * sourceFrame);
        if (!frame.image)
            throw EditorError(EditorError::Kind::unsupportedExport);
        start = frameStart(i, rate, start);
        writer.write(frame.image->view(), start);
        progress({movieShare + (1 - movieShare) * double(i + 1) / double(n), i + 1});
    }
    writer.finish(frameStart(n, rate, start));
}

} // namespace vido::GifExport
