#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace vido {

// Completion times and render durations of the preview frames of the last
// second, read as a frame rate and a mean render time.
class PreviewFrameMetrics {
public:
    struct Frame {
        uint64_t completed = 0; // uptime in nanoseconds
        uint64_t duration = 0;  // from the render request to completion
    };
    struct Reading {
        double fps = 0;
        double milliseconds = 0;
    };

    // The clock is the uptime in nanoseconds; tests pass their own.
    explicit PreviewFrameMetrics(std::function<uint64_t()> clock = {});

    // Called after a frame was rendered, with the uptime its request started.
    void record(uint64_t start);
    std::optional<Reading> reading() const;

private:
    std::function<uint64_t()> clock_;
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
};

} // namespace vido
