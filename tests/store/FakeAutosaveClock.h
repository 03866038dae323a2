#pragma once

#include "store/AutosaveClock.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>

namespace vido::test {

// Time that moves only when the test says; due timers fire in order.
class FakeAutosaveClock final : public AutosaveClock {
public:
    QDateTime now() const override { return start_.addMSecs(elapsed_.count()); }
    std::chrono::milliseconds elapsed() const { return elapsed_; }

    std::unique_ptr<Timer> after(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        auto timer = std::make_unique<Pending>(*this, elapsed_ + delay, std::move(fire));
        pending_.append(timer.get());
        return timer;
    }

    void advance(std::chrono::milliseconds by)
    {
        const auto target = elapsed_ + by;
        for (;;) {
            QCoreApplication::processEvents();
            const auto next = std::min_element(pending_.begin(), pending_.end(),
                                               [](const Pending* a, const Pending* b) { return a->due < b->due; });
            if (next == pending_.end() || (*next)->due > target)
                break;
            Pending* due = *next;
            pending_.erase(next);
            elapsed_ = due->due;
            due->clock = nullptr;
            const std::function<void()> fire = due->fire; // the timer may be destroyed while firing
            fire();
        }
        elapsed_ = target;
        QCoreApplication::processEvents();
    }

private:
    struct Pending final : Timer {
        Pending(FakeAutosaveClock& owner, std::chrono::milliseconds at, std::function<void()> callback)
            : clock(&owner)
            , due(at)
            , fire(std::move(callback))
        {
        }
        ~Pending() override
        {
            if (clock)
                clock->pending_.removeOne(this);
        }
        FakeAutosaveClock* clock;
        std::chrono::milliseconds due;
        std::function<void()> fire;
    };

    QDateTime start_ = QDateTime(QDate(2026, 3, 1), QTime(14, 5), Qt::UTC);
    std::chrono::milliseconds elapsed_{0};
    QList<Pending*> pending_;
};

} // namespace vido::test
