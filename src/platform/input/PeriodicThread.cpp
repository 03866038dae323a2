#include "platform/input/PeriodicThread.h"

#include "platform/input/ThreadPriority.h"

#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace vido {

PeriodicThread::PeriodicThread(const char* name, uint64_t periodNanoseconds, std::function<void()> body,
                               Priority priority)
    : body_(std::move(body))
{
    timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC);
    poll_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event timerEvent{ EPOLLIN, { .fd = timer_ } };
    epoll_event wakeEvent{ EPOLLIN, { .fd = wake_ } };
    epoll_ctl(poll_, EPOLL_CTL_ADD, timer_, &timerEvent);
    epoll_ctl(poll_, EPOLL_CTL_ADD, wake_, &wakeEvent);
    thread_ = std::thread([this, name, periodNanoseconds, priority] { run(name, periodNanoseconds, priority); });
}

PeriodicThread::~PeriodicThread()
{
    const uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
    thread_.join();
    close(poll_);
    close(wake_);
    close(timer_);
}

void PeriodicThread::run(const char* name, uint64_t periodNanoseconds, Priority priority)
{
    pthread_setname_np(pthread_self(), name);
    if (priority == Priority::interactive)
        makeCurrentThreadInteractive();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const itimerspec schedule{
        { time_t(periodNanoseconds / 1'000'000'000), long(periodNanoseconds % 1'000'000'000) },
        now,
    };
    timerfd_settime(timer_, TFD_TIMER_ABSTIME, &schedule, nullptr);
    for (;;) {
        epoll_event event{};
        if (epoll_wait(poll_, &event, 1, -1) < 0)
            continue;
        if (event.data.fd == wake_)
            return;
        uint64_t expirations = 0;
        (void)!read(timer_, &expirations, sizeof expirations);
        // Missed ticks are not made up: one body per wake.
        body_();
    }
}

} // namespace vido
