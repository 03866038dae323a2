#include "base/SerialExecutor.h"

#include <cstring>
#include <pthread.h>

namespace vido {

SerialExecutor::SerialExecutor(const char* name)
    : worker_([this] { run(); })
{
    char shortName[16] = {}; // the kernel keeps 15 characters
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(worker_.native_handle(), shortName);
}

SerialExecutor::~SerialExecutor()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SerialExecutor::post(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SerialExecutor::waitUntilIdle()
{
    if (isCurrentThread())
        return;
    submit([] { }).wait();
}

void SerialExecutor::run()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        try {
            task();
        } catch (...) {
            // A posted task has no one to report to; submit() hands failures back.
        }
    }
}

} // namespace vido
