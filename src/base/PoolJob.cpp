#include "base/PoolJob.h"

#include "base/Cancelled.h"

#include <QRunnable>
#include <QThread>

namespace vido {

class PoolJobRunner final : public QRunnable {
public:
    explicit PoolJobRunner(std::shared_ptr<PoolJob> job) : job_(std::move(job)) { }
    ~PoolJobRunner() override { job_->abandon(); }
    void run() override { job_->runIfUnclaimed(); }

private:
    std::shared_ptr<PoolJob> job_;
};

PoolJob::PoolJob(QThreadPool& pool, std::function<void()> work)
    : pool_(pool)
    , work_(std::move(work))
    , done_(promise_.get_future().share())
{
}

std::shared_ptr<PoolJob> PoolJob::start(QThreadPool& pool, std::function<void()> work)
{
    auto job = std::make_shared<PoolJob>(pool, std::move(work));
    pool.start(new PoolJobRunner(job));
    return job;
}

void PoolJob::wait()
{
    if (pool_.contains(QThread::currentThread()))
        runIfUnclaimed();
    done_.get();
}

void PoolJob::runIfUnclaimed()
{
    if (claimed_.exchange(true))
        return;
    try {
        work_();
        promise_.set_value();
    } catch (...) {
        promise_.set_exception(std::current_exception());
    }
    work_ = nullptr;
}

void PoolJob::abandon()
{
    if (!claimed_.exchange(true))
        promise_.set_exception(std::make_exception_ptr(Cancelled()));
}

} // namespace vido
