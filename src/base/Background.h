#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrentrun.h>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace vido {

// `interactive`: the user waits for the result (a preview, an opening
// project). `utility`: measurements, analyses and pictures, on low-priority
// threads so they never slow down the former.
enum class BackgroundPriority { interactive, utility };

QThreadPool& backgroundPool(BackgroundPriority priority);

namespace detail {

template <class Result> struct BackgroundOutcome {
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
    std::exception_ptr failure;
};

// Shared, so that results that cannot be copied pass through QFuture.
template <class Result> using SharedOutcome = std::shared_ptr<BackgroundOutcome<Result>>;

template <class Work>
QFuture<SharedOutcome<std::invoke_result_t<Work&>>> startInBackground(const Work& work, BackgroundPriority priority)
{
    using Result = std::invoke_result_t<Work&>;
    return QtConcurrent::run(&backgroundPool(priority), [work = Work(work)]() mutable {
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
    });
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

// Runs a copy of `work` on the pool of `priority` and resumes the caller on
// its own thread with the result, or rethrows what `work` threw. GCC 12
// destroys temporaries of a co_await expression twice, so callers pass a
// named `work`.
template <class Work>
QCoro::Task<std::invoke_result_t<Work&>> inBackground(const Work& work,
                                                      BackgroundPriority priority = BackgroundPriority::interactive)
{
    return detail::outcomeOf(detail::startInBackground(work, priority));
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
    QCoro::Task<std::invoke_result_t<Work&>> run(const Work& work,
                                                 BackgroundPriority priority = BackgroundPriority::interactive)
    {
        auto future = detail::startInBackground(work, priority);
        keep(QFuture<void>(future));
        return detail::outcomeOf(std::move(future));
    }

private:
    void keep(QFuture<void> job);

    QList<QFuture<void>> jobs_;
};

} // namespace vido
