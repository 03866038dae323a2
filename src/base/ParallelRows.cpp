#include "base/ParallelRows.h"

#include "base/PoolThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace vido {

namespace {

struct Job {
    const std::function<void(int, int)>* body = nullptr;
    int rows = 0;
    int bands = 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::exception_ptr error;

    // Runs bands until none is left; true when this thread ran the last one.
    void work()
    {
        for (int band; (band = next.fetch_add(1)) < bands;) {
            const int begin = int(int64_t(rows) * band / bands);
            const int end = int(int64_t(rows) * (band + 1) / bands);
            try {
                (*body)(begin, end);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!error)
                    error = std::current_exception();
            }
            if (done.fetch_add(1) + 1 == bands) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    }
};

thread_local bool insideBand = false;

class RowPool {
public:
    static RowPool& shared()
    {
        static RowPool pool;
        return pool;
    }

    int threads() const { return threads_.load(); }

    void setThreads(int count)
    {
        {
            std::lock_guard lock(mutex_);
            threads_.store(std::max(1, count));
            while (int(workers_.size()) < threads_.load() - 1) {
                const int index = int(workers_.size());
                workers_.emplace_back([this, index] { run(index); });
            }
        }
        wake_.notify_all();
    }

    void run(const std::shared_ptr<Job>& job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(job);
        }
        wake_.notify_all();
        insideBand = true;
        job->work();
        insideBand = false;
        {
            std::lock_guard lock(mutex_);
            std::erase(jobs_, job);
        }
        std::unique_lock lock(job->mutex);
        job->finished.wait(lock, [&] { return job->done.load() == job->bands; });
        if (job->error)
            std::rethrow_exception(job->error);
    }

    ~RowPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

private:
    RowPool()
    {
        setThreads(poolThreadCount(int(std::thread::hardware_concurrency())));
    }

    void run(int index)
    {
        pthread_setname_np(pthread_self(), "image rows");
        insideBand = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            // Workers beyond the current thread count stay idle.
            wake_.wait(lock, [&] { return stopping_ || (!jobs_.empty() && index < threads_.load() - 1); });
            if (stopping_)
                return;
            std::shared_ptr<Job> job = jobs_.front();
            // A job whose bands are all taken leaves the queue for the next one.
            if (job->next.load() >= job->bands) {
                jobs_.pop_front();
                continue;
            }
            lock.unlock();
            job->work();
            lock.lock();
        }
    }

    std::atomic<int> threads_{1};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

} // namespace

void parallelRows(int rows, const std::function<void(int, int)>& body, int minRowsPerBand)
{
    if (rows <= 0)
        return;
    RowPool& pool = RowPool::shared();
    const int threads = pool.threads();
    // A few bands per thread even out bands that cost more than others.
    const int bands = std::min(threads * 4, std::max(1, rows / std::max(1, minRowsPerBand)));
    if (bands <= 1 || threads <= 1 || insideBand) {
        body(0, rows);
        return;
    }
    auto job = std::make_shared<Job>();
    job->body = &body;
    job->rows = rows;
    job->bands = bands;
    pool.run(job);
}

SerialRows::SerialRows() : outer_(insideBand)
{
    insideBand = true;
}

SerialRows::~SerialRows()
{
    insideBand = outer_;
}

int parallelThreadCount()
{
    return RowPool::shared().threads();
}

void setParallelThreadCount(int threads)
{
    RowPool::shared().setThreads(threads);
}

} // namespace vido
