#include "platform/diagnostics/HangWatchdog.h"

#include "base/Error.h"
#include "platform/diagnostics/CrashSignals.h"
#include "platform/diagnostics/ThreadProgress.h"
#include "platform/fs/FileWriting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <execinfo.h>
#include <optional>
#include <unistd.h>

namespace vido {

namespace {

constexpr int maximumFrames = 128;
// Filled by the main thread in the signal handler, read by the watchdog
// thread once `taken` is set.
void* mainFrames[maximumFrames];
std::atomic<int> mainFrameCount{0};
std::atomic<bool> taken{false};

int stackSignal() { return SIGRTMIN + 3; }

void onStackRequest(int)
{
    mainFrameCount.store(::backtrace(mainFrames, maximumFrames), std::memory_order_relaxed);
    taken.store(true, std::memory_order_release);
}

std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

HangWatchdog::HangWatchdog(QString folder, QByteArray version, DisplayAnswered displayAnswered, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , header_(CrashSignals::reportHeader(version))
    , displayAnswered_(std::move(displayAnswered))
    , timer_(new QTimer(this))
    , mainThread_(pthread_self())
    , mainThreadId_(::gettid())
    , lastBeat_(steadyMilliseconds())
{
    ::backtrace(mainFrames, 1); // loads the unwinder outside the handler
    struct sigaction action{};
    action.sa_handler = onStackRequest;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(stackSignal(), &action, nullptr);

    connect(timer_, &QTimer::timeout, this, &HangWatchdog::beat);
    timer_->start(beatInterval);
    thread_ = std::thread([this] { watch(); });
}

HangWatchdog::~HangWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HangWatchdog::beat() { lastBeat_.store(steadyMilliseconds(), std::memory_order_relaxed); }

void HangWatchdog::watch()
{
    std::int64_t reportedBeat = -1;
    std::int64_t seenBeat = lastBeat_.load(std::memory_order_relaxed);
    std::int64_t checkedAt = steadyMilliseconds();
    std::optional<ThreadProgress> checked = ThreadProgress::of(mainThreadId_);
    std::int64_t stalled = 0; // the main thread's own milliseconds since the beat
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, beatInterval / 2, [this] { return stopping_; })) {
        const std::int64_t beat = lastBeat_.load(std::memory_order_relaxed);
        const std::int64_t now = steadyMilliseconds();
        const std::optional<ThreadProgress> progress = ThreadProgress::of(mainThreadId_);
        const bool displayAnswered = !displayAnswered_ || displayAnswered_();
        if (beat != seenBeat) {
            seenBeat = beat;
            stalled = now - beat;
        } else if (displayAnswered) {
            stalled += checked && progress ? ThreadProgress::ownMilliseconds(*checked, *progress, now - checkedAt)
                                           : now - checkedAt;
        }
        checkedAt = now;
        checked = progress;
        if (stalled < hangThreshold.count() || beat == reportedBeat)
            continue;
        reportedBeat = beat;
        taken.store(false);
        pthread_kill(mainThread_, stackSignal());
        // The handler runs as soon as the main thread is scheduled.
        for (int i = 0; i < 100 && !taken.load(std::memory_order_acquire) && !stopping_; ++i)
            wake_.wait_for(lock, std::chrono::milliseconds(10));
        writeHang(std::chrono::milliseconds(steadyMilliseconds() - beat));
    }
}

void HangWatchdog::writeHang(std::chrono::milliseconds stalled)
{
    QByteArray text = header_ + "hangMilliseconds " + QByteArray::number(qint64(stalled.count())) + "\nmaps\n";
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly))
        text += maps.readAll();
    text += "frames\n";
    if (taken.load(std::memory_order_acquire)) {
        const int count = mainFrameCount.load(std::memory_order_relaxed);
        for (int i = 0; i < count; ++i)
            text += "0x" + QByteArray::number(quintptr(mainFrames[i]), 16) + '\n';
    }
    try {
        ProjectMetadata::makeFolders(folder_, FileSystem::real(), 0700);
    } catch (const Error&) {
        return;
    }
    QFile file(QDir(folder_).filePath(
        QStringLiteral("%1-%2.hang").arg(QDateTime::currentMSecsSinceEpoch()).arg(QCoreApplication::applicationPid())));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace vido

#include "moc_HangWatchdog.cpp"
