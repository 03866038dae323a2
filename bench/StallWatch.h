// The longest stall of the main thread: the widest gap between ticks of a
// precise 1 ms timer while it runs. Beside it the most processor time the
// thread spent within one gap: on a loaded machine a gap is often only the
// thread waiting for a core, which that figure tells apart from our own work.
#pragma once

#include "platform/capture/MonotonicClock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace vido::bench {

class StallWatch {
public:
    StallWatch()
    {
        clock_.start();
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.elapsed() - last_);
            last_ = clock_.elapsed();
            const double busy = threadCpuMs();
            longestBusy_ = std::max(longestBusy_, busy - lastBusy_);
            lastBusy_ = busy;
        });
    }

    // Starts watching afresh.
    void start()
    {
        longest_ = 0;
        last_ = clock_.elapsed();
        longestBusy_ = 0;
        lastBusy_ = threadCpuMs();
        tick_.start(1);
    }
    void stop() { tick_.stop(); }
    qint64 longestMs() const { return longest_; }
    double longestBusyMs() const { return longestBusy_; }
    qint64 elapsedMs() const { return clock_.elapsed(); }

private:
    static double threadCpuMs() { return double(threadCpuNanoseconds()) / 1e6; }

    QElapsedTimer clock_;
    QTimer tick_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    double lastBusy_ = 0;
    double longestBusy_ = 0;
};

} // namespace vido::bench
