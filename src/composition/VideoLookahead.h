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
// k … k+depth-1 are composed at once on the render pool, each wholly on its
// own thread (its row work is not fanned out: the frames are the parallel
// work, so no frame waits behind another's bands, nor for threads the
// encoder keeps busy), and handed out in order. Decoding has threads of its
// own, so no pool thread waits for pool work. `next` never blocks;
// `stopAndWait` drops what is buffered and returns once no frame is being
// composed. Frames are read ahead by at most `depth`; by default the pool's
// threads and a few more, so every thread has a frame while the oldest waits
// for its turn.
class VideoLookahead {
public:
    using Source = std::function<ComposedFrame(int64_t k)>;

    struct State {
        enum class Kind { sample, waiting, ended } kind = Kind::waiting;
        ComposedFrame frame;
    };

    VideoLookahead(Source source, int64_t frameCount, int depth = defaultDepth());
    static int defaultDepth();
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
