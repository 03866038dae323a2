#include "input/x11/LiveInputTimers.h"

namespace vido {

void LiveInputTimers::start(Timer timer, std::function<void()> body)
{
    switch (timer) {
    case Timer::pointer:
        threads_[timer] = std::make_unique<PeriodicThread>("BTLV Pointer", 8'333'333, std::move(body),
                                                           PeriodicThread::Priority::interactive);
        return;
    case Timer::geometry:
        threads_[timer] = std::make_unique<PeriodicThread>("BTLV Geometry", 100'000'000, std::move(body));
        return;
    case Timer::frontApplication:
    case Timer::cursor: {
        auto qtimer = std::make_unique<QTimer>();
        qtimer->setTimerType(Qt::PreciseTimer);
        qtimer->setInterval(timer == Timer::cursor ? 16 : 100);
        QObject::connect(qtimer.get(), &QTimer::timeout, std::move(body));
        qtimer->start();
        mainTimers_[timer] = std::move(qtimer);
        return;
    }
    }
}

void LiveInputTimers::stopAll()
{
    threads_.clear();
    mainTimers_.clear();
}

} // namespace vido
