#pragma once

#include <QSemaphore>
#include <QThreadPool>

namespace vido::test {

// Keeps every thread of a pool waiting until release() or the end of scope,
// so work started meanwhile is seen still running: work that ends before its
// caller awaits it would otherwise finish within the call that started it.
class HeldPool {
public:
    explicit HeldPool(QThreadPool& pool) : threads_(pool.maxThreadCount())
    {
        for (int i = 0; i < threads_; ++i)
            pool.start([this] {
                held_.release();
                released_.acquire();
            });
        held_.acquire(threads_);
    }
    ~HeldPool() { release(); }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

    void release()
    {
        released_.release(threads_);
        threads_ = 0;
    }

private:
    int threads_;
    QSemaphore held_;
    QSemaphore released_;
};

} // namespace vido::test
