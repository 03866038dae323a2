#pragma once

#include "platform/segmentation/PersonSegmenter.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace vido::test {

// Counts what the segmenters of a factory are asked and, while closed,
// holds every segmentation until opened.
struct SegmenterLog {
    std::atomic<int> segmented = 0;
    std::atomic<int> restarts = 0;
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    int waiting = 0;

    void close()
    {
        std::lock_guard lock(mutex);
        open = false;
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Blocks until `count` segmentations wait at the gate.
    void awaitWaiting(int count = 1)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this, count] { return waiting >= count; });
    }
};

// A 4 × 3 mask whose bytes count the segmentations.
class FakeSegmenter final : public PersonSegmenter {
public:
    explicit FakeSegmenter(std::shared_ptr<SegmenterLog> log) : log_(std::move(log)) { }
    PersonMaskRaster segment(const Image&) override
    {
        {
            std::unique_lock lock(log_->mutex);
            ++log_->waiting;
            log_->changed.notify_all();
            log_->changed.wait(lock, [this] { return log_->open; });
            --log_->waiting;
        }
        const int count = ++log_->segmented;
        return {4, 3, QByteArray(12, char(count % 256))};
    }
    void restart() override { ++log_->restarts; }

private:
    std::shared_ptr<SegmenterLog> log_;
};

inline PersonSegmenterFactory fakeSegmenters(std::shared_ptr<SegmenterLog> log)
{
    return [log](SegmentationLevel) { return std::make_unique<FakeSegmenter>(log); };
}

} // namespace vido::test
