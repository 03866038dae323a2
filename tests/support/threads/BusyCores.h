#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace vido::test {

// Keeps every core of the machine spinning until the end of scope, so live
// code is seen as it behaves on a user's busy machine.
class BusyCores {
public:
    BusyCores()
    {
        for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i)
            threads_.emplace_back([this] {
                volatile uint64_t spin = 0;
                while (running_)
                    spin = spin + 1;
            });
    }
    ~BusyCores()
    {
        running_ = false;
        for (std::thread& thread : threads_)
            thread.join();
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> running_ = true;
    std::vector<std::thread> threads_;
};

} // namespace vido::test
