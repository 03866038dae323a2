#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent>
#include <exception>
#include <memory>
#include <stop_token>
#include <variant>

namespace vido {

// The pool of background measurements, analyses and pictures: low priority,
// so they never slow down what the user waits for.
QThreadPool& utilityPool();

// Runs `work(stop)` on the utility pool and hands back its result or its
// exception to the awaiting coroutine.
template <class F> auto inUtilityPool(F work, std::stop_token stop) -> QCoro::Task<decltype(work(stop))>
{
    using R = decltype(work(stop));
    using Outcome = std::variant<R, std::exception_ptr>;
    // Shared, so that results that cannot be copied pass through QFuture.
    auto future = QtConcurrent::run(&utilityPool(), [work = std::move(work), stop]() mutable {
        try {
            return std::make_shared<Outcome>(std::in_place_index<0>, work(stop));
        } catch (...) {
            return std::make_shared<Outcome>(std::in_place_index<1>, std::current_exception());
        }
    });
    std::shared_ptr<Outcome> outcome = co_await future;
    if (outcome->index() == 1)
        std::rethrow_exception(std::get<1>(*outcome));
    co_return std::get<0>(std::move(*outcome));
}

} // namespace vido
