#pragma once

#include "composition/Compositor.h"
#include "composition/EditorVideo.h"
#include "platform/media/VideoDecoder.h"

#include <QMap>
#include <memory>
#include <mutex>
#include <stop_token>

namespace vido {

// The frames of a plan: frame k at range start + k × frame duration (counted
// in integers, so no drift), or the frame at any composition time. Per track
// the latest decoded picture at or before its source time, then the
// compositor. Safe to call from many threads at once: each source track's
// decoder is used by one caller at a time, composing runs unlocked.
class VideoReader {
public:
    // Throws the German read error when a source does not open.
    explicit VideoReader(EditorVideo::RenderPlan plan, std::stop_token stop = {});

    MediaTime frameDuration() const { return frameDuration_; }
    int64_t frameCount() const;
    MediaTime frameTime(int64_t k) const;
    ComposedFrame frame(int64_t k) const { return frameAt(frameTime(k)); }
    ComposedFrame frameAt(MediaTime t) const;
    // The frame at t drawn by `composition` at `size` (another composition
    // over the same asset, or a smaller picture of the same shape).
    ComposedFrame composeAt(MediaTime t, const VideoComposition& composition, QSize size) const;
    // The decoded picture of a composition track at composition time t.
    std::shared_ptr<const Image> sourceFrame(int trackId, MediaTime t) const;

private:
    struct Source {
        std::mutex mutex;
        std::unique_ptr<media::VideoDecoder> decoder;
    };
    Source& source(const QString& file, int track) const;
    // The source track's edit at composition time t, if any.
    const CompositionEdit* editAt(int trackId, MediaTime t) const;

    EditorVideo::RenderPlan plan_;
    Composition timeline_;
    MediaTime frameDuration_;
    std::stop_token stop_;
    // Frames follow each other through one live matte, whichever thread composes them.
    std::shared_ptr<CameraMatteSequence> live_;
    mutable std::mutex sourcesMutex_;
    mutable QMap<std::pair<QString, int>, std::shared_ptr<Source>> sources_;
};

} // namespace vido
