#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <sys/types.h>
#include <thread>

class QTimer;

namespace vido {

// Notices a main loop that stops answering. The main loop beats every
// 0.5 s; when the watchdog thread sees 2 s of the main thread's own time
// without a beat, it has the main thread take its own stack through a
// real-time signal and writes a pending hang file of `folder`. One file per
// stall: the next needs a beat first. The main thread's own time is time it
// computed or waited in a call, not time a busy machine kept it waiting for
// a processor (ThreadProgress); without schedstat, all of the time counts.
// Nor is the time the display leaves a question of ours unanswered: a main
// thread waiting on a display that a busy machine holds back does not hang.
//
// Threads: construct, destroy and beat on the main thread; the watchdog
// thread reads the beat time (atomic) and waits on `mutex_`.
class HangWatchdog : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds beatInterval{500};
    static constexpr std::chrono::milliseconds hangThreshold{2000};

    // Asked on the watchdog thread at every check: whether the display
    // answered since the check before (none: always).
    using DisplayAnswered = std::function<bool()>;

    HangWatchdog(QString folder, QByteArray version, DisplayAnswered displayAnswered = {}, QObject* parent = nullptr);
    ~HangWatchdog() override;

private:
    void beat();
    void watch();
    void writeHang(std::chrono::milliseconds stalled);

    QString folder_;
    QByteArray header_;
    DisplayAnswered displayAnswered_;
    QTimer* timer_;
    pthread_t mainThread_;
    pid_t mainThreadId_;
    std::atomic<std::int64_t> lastBeat_; // steady clock, milliseconds
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace vido
