// The frames a bare thread misses on this machine: the reference the
// playback benchmarks measure beside themselves.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <thread>

namespace vido::bench {

// The frame windows (1/60 s each) in which a bare thread waking every 4 ms
// did not run at all while the player played beside it: the frames even a
// flawless presenter on this machine would have missed in the same run.
class WakeReference {
public:
    WakeReference()
        : thread_([this](std::stop_token stop) {
            const auto start = std::chrono::steady_clock::now();
            int64_t lastWindow = 0;
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const auto window = int64_t(seconds * 60);
                missed_ += std::max<int64_t>(0, window - lastWindow - 1);
                lastWindow = window;
                windows_ = window;
            }
        })
    {
    }

    double missedShare()
    {
        thread_.request_stop();
        thread_.join();
        return double(missed_) / std::max<int64_t>(1, windows_);
    }

private:
    int64_t missed_ = 0;
    int64_t windows_ = 0;
    std::jthread thread_;
};

} // namespace vido::bench
