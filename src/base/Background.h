#pragma once

#include "base/PoolThreads.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace vido {

// `interactive`: the user waits for the result (a preview, an opening
// project). `utility`: measurements, analyses and pictures, on low-priority
// threads so they never slow down the former.
enum class BackgroundPriority { interactive, utility };

QThreadPool& backgroundPool(BackgroundPriority priority);

// Where background work runs: the shared pool of a priority, or a pool of the
// caller's own (one export at a time, the audio renders).
class BackgroundThreads {
public:
    BackgroundThreads(BackgroundPriority priority = BackgroundPriority::interactive)
        : pool_(&backgroundPool(priority))
    {
    }
    BackgroundThreads(QThreadPool& pool)
        : pool_(&pool)
    {
    }

    // The work starts before work already waiting for these threads.
    BackgroundThreads ahead() const
    {
        BackgroundThreads threads = *this;
        threads.queuePriority_ = 1;
        return threads;
    }

    QThreadPool& pool() const { return *pool_; }
    int queuePriority() const { return queuePriority_; }

private:
    QThreadPool* pool_;
    int queuePriority_ = 0;
};

// Runs `work` on `threads`; the future holds its result, or what it threw.
// For callers that wait for the work themselves or hand the future on.
template <class Work>
QFuture<std::invoke_result_t<std::decay_t<Work>&>> startInBackground(Work&& work, BackgroundThreads threads = {})
{
    return QtConcurrent::task(std::decay_t<Work>(std::forward<Work>(work)))
        .onThreadPool(threads.pool())
        .withPriority(threads.queuePriority())
        .spawn();
}

namespace detail {

template <class Result> struct BackgroundOutcome {
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
    std::exception_ptr failure;
};

// Shared, so that results that cannot be copied pass through QFuture.
template <class Result> using SharedOutcome = std::shared_ptr<BackgroundOutcome<Result>>;

template <class Work>
QFuture<SharedOutcome<std::invoke_result_t<Work&>>> startWithOutcome(const Work& work, BackgroundThreads threads)
{
    using Result = std::invoke_result_t<Work&>;
    return startInBackground(
        [work = Work(work)]() mutable {
            auto outcome = std::make_shared<BackgroundOutcome<Result>>();
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                    outcome->value = true;
                } else {
                    outcome->value.emplace(work());
                }
            } catch (...) {
                outcome->failure = std::current_exception();
            }
            return outcome;
        },
        threads);
}

template <class Result> QCoro::Task<Result> outcomeOf(QFuture<SharedOutcome<Result>> future)
{
    const SharedOutcome<Result> outcome = co_await future;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome->value);
}

} // namespace detail

// Runs a copy of `work` on `threads` and resumes the caller on its own thread
// with the result, or rethrows what `work` threw. GCC 12 destroys
// temporaries of a co_await expression twice, so callers pass a named `work`.
template <class Work>
QCoro::Task<std::invoke_result_t<Work&>> inBackground(const Work& work, BackgroundThreads threads = {})
{
    return detail::outcomeOf(detail::startWithOutcome(work, threads));
}

// Runs `work` on `threads` and hands its result to `onResult` on the main
// thread, after the caller has returned, or drops it if `receiver` is gone by
// then or `work` threw. The result is posted to the application object, which
// outlives every receiver, and the receiver is checked on the thread that
// deletes it: posting to the receiver from the worker would race with that.
// Always queued, also for work that ended before its continuation was set.
template <class Work, class Receiver, class OnResult>
void inBackground(Work&& work, Receiver* receiver, OnResult&& onResult, BackgroundThreads threads = {})
{
    using Result = std::invoke_result_t<std::decay_t<Work>&>;
    startInBackground(std::forward<Work>(work), threads)
        .then([guard = QPointer<Receiver>(receiver),
               onResult = std::forward<OnResult>(onResult)](const Result& result) mutable {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, onResult = std::move(onResult), result]() mutable {
                    if (guard)
                        onResult(result);
                },
                Qt::QueuedConnection);
        });
}

// Background work that borrows what its owner lends it: the owner holds one
// of these, and on going waits here until that work has ended (stop it first).
class BackgroundJobs {
public:
    BackgroundJobs() = default;
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;
    ~BackgroundJobs();

    template <class Work>
    QCoro::Task<std::invoke_result_t<Work&>> run(const Work& work, BackgroundThreads threads = {})
    {
        auto future = detail::startWithOutcome(work, threads);
        keep(QFuture<void>(future));
        return detail::outcomeOf(std::move(future));
    }

private:
    void keep(QFuture<void> job);

    QList<QFuture<void>> jobs_;
};

} // namespace vido
