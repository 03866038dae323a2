// The longest stall of the main thread: the widest gap between ticks of a
// precise 1 ms timer while it runs.
#pragma once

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
        });
    }

    // Starts watching afresh.
    void start()
    {
        longest_ = 0;
        last_ = clock_.elapsed();
        tick_.start(1);
    }
    void stop() { tick_.stop(); }
    qint64 longestMs() const { return longest_; }
    qint64 elapsedMs() const { return clock_.elapsed(); }

private:
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

} // namespace vido::bench
