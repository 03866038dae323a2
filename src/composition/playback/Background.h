#pragma once

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>

namespace vido {

namespace detail {

template<class Result>
using Outcome = std::pair<std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>, std::exception_ptr>;

template<class Result>
QCoro::Task<Result> outcomeOf(QFuture<Outcome<Result>> future)
{
    Outcome<Result> outcome = co_await future;
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome.first);
}

} // namespace detail

// Runs a copy of `work` on the thread pool and resumes the caller on its own
// thread with the result, or rethrows what `work` threw. GCC 12 destroys
// temporaries of a co_await expression twice, so callers pass a named
// `work` and coroutines here take their arguments by reference.
template<class Work>
QCoro::Task<std::invoke_result_t<Work&>> inBackground(const Work& work)
{
    using Result = std::invoke_result_t<Work&>;
    using Outcome = detail::Outcome<Result>;
    QFuture<Outcome> future = QtConcurrent::run([work = Work(work)]() mutable -> Outcome {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                return {true, nullptr};
            } else {
                return {work(), nullptr};
            }
        } catch (...) {
            return {{}, std::current_exception()};
        }
    });
    return detail::outcomeOf<Result>(std::move(future));
}

} // namespace vido
