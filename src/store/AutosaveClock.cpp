#include "store/AutosaveClock.h"

#include <QTimer>

namespace vido {

namespace {

class QtTimer final : public AutosaveClock::Timer {
public:
    QtTimer(std::chrono::milliseconds delay, std::function<void()> fire)
        : timer_(new QTimer)
    {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(fire));
        timer_->start(delay);
    }
    // The timer may be cancelled from its own callback, so it goes later.
    ~QtTimer() override
    {
        timer_->stop();
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};

class SystemClock final : public AutosaveClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    std::unique_ptr<Timer> after(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        return std::make_unique<QtTimer>(delay, std::move(fire));
    }
};

} // namespace

AutosaveClock& AutosaveClock::real()
{
    static SystemClock clock;
    return clock;
}

} // namespace vido
