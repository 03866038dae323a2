#include "composition/VideoLookahead.h"

#include "base/ParallelRows.h"
#include "base/PoolThreads.h"
#include "composition/RenderTiming.h"

#include <QThreadPool>

namespace vido {

namespace {

QThreadPool& renderPool()
{
    static QThreadPool& pool = makeThreadPool();
    return pool;
}

} // namespace

int VideoLookahead::defaultDepth()
{
    return renderPool().maxThreadCount() + 4;
}

VideoLookahead::VideoLookahead(Source source, int64_t frameCount, int depth)
    : source_(std::move(source))
    , frameCount_(std::max<int64_t>(frameCount, 0))
    , depth_(std::max(depth, 1))
{
}

VideoLookahead::~VideoLookahead()
{
    stopAndWait();
}

void VideoLookahead::start()
{
    const std::lock_guard lock(mutex_);
    launchLocked();
}

// Frames buffered + frames being composed stay within the depth.
void VideoLookahead::launchLocked()
{
    while (!stopped_ && nextToLaunch_ < frameCount_ && nextToLaunch_ < nextToTake_ + depth_) {
        const int64_t k = nextToLaunch_++;
        ++running_;
        renderPool().start([this, k] {
            ComposedFrame frame;
            std::exception_ptr error;
            bool skip = false;
            {
                const std::lock_guard lock(mutex_);
                skip = stopped_;
            }
            if (!skip) {
                const SerialRows serial;
                try {
                    frame = RenderTiming::measure(RenderTiming::Stage::reader, [&] { return source_(k); });
                } catch (...) {
                    error = std::current_exception();
                }
            }
            const std::lock_guard lock(mutex_);
            if (!stopped_) {
                if (error)
                    failed_[k] = error;
                else
                    ready_[k] = std::move(frame);
            }
            --running_;
            idle_.notify_all();
        });
    }
}

VideoLookahead::State VideoLookahead::next()
{
    std::unique_lock lock(mutex_);
    if (const auto failure = failed_.find(nextToTake_); failure != failed_.end()) {
        const std::exception_ptr error = failure->second;
        failed_.erase(failure);
        ++nextToTake_;
        launchLocked();
        lock.unlock();
        std::rethrow_exception(error);
    }
    const auto found = ready_.find(nextToTake_);
    if (found != ready_.end()) {
        State state{State::Kind::sample, std::move(found->second)};
        ready_.erase(found);
        ++nextToTake_;
        launchLocked();
        return state;
    }
    if (stopped_ || nextToTake_ >= frameCount_)
        return {State::Kind::ended, {}};
    return {State::Kind::waiting, {}};
}

void VideoLookahead::waitForNext(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, timeout, [this] {
        return stopped_ || nextToTake_ >= frameCount_ || ready_.contains(nextToTake_) || failed_.contains(nextToTake_);
    });
}

void VideoLookahead::stopAndWait()
{
    std::unique_lock lock(mutex_);
    stopped_ = true;
    ready_.clear();
    failed_.clear();
    idle_.wait(lock, [this] { return running_ == 0; });
}

} // namespace vido
