#pragma once

#include "composition/Compositor.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>

namespace vido {

// Keeps the next frames of an export composed ahead of the encoder: frames
// k … k+5 are composed at once on the render pool (decoding has threads of
// its own, so no pool thread waits for pool work), and handed out in order.
// `next` never blocks; `stopAndWait` drops what is buffered and returns once
// no frame is being composed. Frames are read ahead by at most `depth`.
class VideoLookahead {
public:
    using Source = std::function<ComposedFrame(int64_t k)>;

    struct State {
        enum class Kind { sample, waiting, ended } kind = Kind::waiting;
        ComposedFrame frame;
    };

    VideoLookahead(Source source, int64_t frameCount, int depth = 6);
    ~VideoLookahead(); // stops and waits
    VideoLookahead(const VideoLookahead&) = delete;
    VideoLookahead& operator=(const VideoLookahead&) = delete;

    void start();
    // The oldest composed frame, or whether more are to come. A frame whose
    // composing failed rethrows its error here, in its turn.
    State next();
    void stopAndWait();
    // Waits up to `timeout` for the oldest frame (or its failure) to be ready.
    void waitForNext(std::chrono::milliseconds timeout);

private:
    void launchLocked();

    Source source_;
    int64_t frameCount_;
    int depth_;
    std::mutex mutex_; // guards everything below
    std::condition_variable idle_;
    std::map<int64_t, ComposedFrame> ready_;
    std::map<int64_t, std::exception_ptr> failed_;
    int64_t nextToTake_ = 0;
    int64_t nextToLaunch_ = 0;
    int running_ = 0;
    bool stopped_ = false;
};

} // namespace vido
