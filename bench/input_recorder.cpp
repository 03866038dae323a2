// The input recorder on the X display (run under scripts/run's display or any
// DISPLAY with RECORD and XTEST): CPU of its threads over 20 s while XTest
// moves the pointer at 250 Hz, and the latency from an injected click or key
// to its recorded event over 1,000 of them. The reference, measured in the
// same run, is a bare XRecord reader with the same 120 Hz pointer query.
// Then the pointer track over 3 s with every core busy: how many of its 360
// samples were taken (not filled in) and their gaps.
#include "input/InputRecorder.h"
#include "input/x11/LiveInputTimers.h"
#include "platform/input/PeriodicThread.h"
#include "platform/input/X11InputTap.h"
#include "platform/input/X11Pointer.h"
#include "platform/input/X11SystemCursor.h"
#include "platform/input/X11WindowServer.h"
#include "support/threads/BusyCores.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>
#include <unistd.h>
#include <xcb/xtest.h>

using namespace vido;

namespace {

constexpr auto busySeconds = 20;
constexpr int injections = 1000;

// Run time in nanoseconds of this process's main thread and its "BTLV" threads.
uint64_t recorderThreadsCPU()
{
    uint64_t total = 0;
    const QString self = QString::number(getpid());
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        name.open(QIODevice::ReadOnly);
        if (task != self && !name.readAll().startsWith("BTLV"))
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/schedstat").arg(task));
        stat.open(QIODevice::ReadOnly);
        total += stat.readAll().split(' ').value(0).toULongLong();
    }
    return total;
}

// Runs the event loop idle, as the application would.
void pump(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts and times the events a tap hands on.
class TimedTap final : public InputTap {
public:
    explicit TimedTap(std::unique_ptr<InputTap> inner)
        : inner_(std::move(inner))
    {
    }
    bool start(bool withKeys, Handler handler) override
    {
        return inner_->start(withKeys, [this, handler](const TapEvent& event) {
            if (handler)
                handler(event);
            delivered = InputClock::now();
            ++count;
        });
    }
    void stop() override { inner_->stop(); }

    std::atomic<uint64_t> delivered = 0;
    std::atomic<int> count = 0;

private:
    std::unique_ptr<InputTap> inner_;
};

struct Figures {
    double cpuShare = 0; // of one core
    double p50 = 0, p99 = 0; // milliseconds
};

// XTest moves at 250 Hz for `busySeconds`, then 1,000 clicks and keys one by one.
Figures measure(TimedTap& tap)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto fake = [&](uint8_t type, uint8_t detail, int x = 0, int y = 0) {
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, int16_t(x), int16_t(y), 0);
        xcb_flush(c);
    };

    std::atomic<bool> moving = true;
    const uint64_t cpuBefore = recorderThreadsCPU();
    const uint64_t wallBefore = InputClock::now();
    std::thread mover([&] {
        for (int step = 0; moving; ++step) {
            fake(XCB_MOTION_NOTIFY, 0, 200 + step % 1000, 200 + step % 600);
            std::this_thread::sleep_for(std::chrono::microseconds(4000));
        }
    });
    pump(std::chrono::seconds(busySeconds));
    moving = false;
    mover.join();
    Figures figures;
    figures.cpuShare = double(recorderThreadsCPU() - cpuBefore) / double(InputClock::now() - wallBefore);

    std::vector<double> latencies;
    for (int i = 0; i < injections; ++i) {
        const int before = tap.count;
        const uint64_t injected = InputClock::now();
        if (i % 2 == 0)
            fake(XCB_BUTTON_PRESS, 1);
        else
            fake(XCB_KEY_PRESS, 38); // A
        while (tap.count == before && InputClock::now() - injected < 200'000'000)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        latencies.push_back(double(tap.delivered - injected) / 1e6);
        fake(i % 2 == 0 ? XCB_BUTTON_RELEASE : XCB_KEY_RELEASE, i % 2 == 0 ? 1 : 38);
        pump(std::chrono::milliseconds(3));
    }
    std::sort(latencies.begin(), latencies.end());
    figures.p50 = latencies[latencies.size() / 2];
    figures.p99 = latencies[latencies.size() * 99 / 100];
    xcb_disconnect(c);
    return figures;
}

// The recorder of the whole screen on the real display's services.
struct LiveRecorder {
    TimedTap tap{makeX11InputTap(InputClock::hostTicks, 400, 5)};
    X11Pointer pointer;
    const std::unique_ptr<WindowServer> geometryWindows = makeX11WindowServer();
    const std::unique_ptr<WindowServer> mainWindows = makeX11WindowServer();
    const std::unique_ptr<SystemCursor> cursor = makeX11SystemCursor();
    LiveInputTimers timers;
    std::unique_ptr<InputRecorder> recorder;

    LiveRecorder()
    {
        InputRecorderServices services;
        services.tap = &tap;
        services.pointerLocation = [this](uint64_t now, const InputRecorderServices::PointerReading& reading) {
            pointer.poll(now, reading);
        };
        services.geometryWindows = geometryWindows.get();
        services.mainWindows = mainWindows.get();
        services.cursor = cursor.get();
        services.layouts = &KeyboardLayouts::real();
        services.timers = &timers;
        services.ownPID = getpid();
        InputRecorder::Config config;
        config.geometry =
            InputRecorderGeometry{ std::nullopt, std::nullopt, QRectF(0, 0, 1920, 1080), QSizeF(1920, 1080) };
        recorder = std::make_unique<InputRecorder>(config, services);
        recorder->prepare().waitForFinished();
        recorder->start(InputClock::now());
    }
};

Figures recorder()
{
    LiveRecorder live;
    const Figures figures = measure(live.tap);
    live.recorder->stop();
    return figures;
}

struct TrackFigures {
    qsizetype taken = 0; // samples read, not filled in, in the first 3 s
    double medianGap = 0, p95Gap = 0; // milliseconds
};

// The pointer moving at 250 Hz for 3.2 s while a busy loop runs on every core.
TrackFigures busyPointerTrack()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::optional<test::BusyCores> busy(std::in_place);
    std::atomic<bool> running = true;
    std::thread mover([&] {
        for (int step = 0; running; ++step) {
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(100 + step % 800),
                                int16_t(100 + step % 500), 0);
            xcb_flush(c);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    });
    LiveRecorder live;
    pump(std::chrono::milliseconds(3200));
    const InputRecording recording = live.recorder->stop();
    running = false;
    mover.join();
    busy.reset();
    xcb_disconnect(c);

    TrackFigures figures;
    std::vector<double> gaps;
    double previous = -1;
    for (const PointerSample& sample : recording.pointer) {
        if (sample.interpolated || sample.seconds >= recording.pointer.first().seconds + 3.0)
            continue;
        ++figures.taken;
        if (previous >= 0)
            gaps.push_back((sample.seconds - previous) * 1000);
        previous = sample.seconds;
    }
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.empty()) {
        figures.medianGap = gaps[gaps.size() / 2];
        figures.p95Gap = gaps[gaps.size() * 95 / 100];
    }
    return figures;
}

Figures bareReader()
{
    TimedTap tap(makeX11InputTap(InputClock::hostTicks, 400, 5));
    tap.start(true, {});
    X11Pointer pointer;
    const PeriodicThread query("BTLV Pointer", 8'333'333,
                               [&] { pointer.poll(InputClock::now(), [](uint64_t, std::optional<QPointF>) {}); },
                               PeriodicThread::Priority::interactive);
    const Figures figures = measure(tap);
    tap.stop();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Figures reference = bareReader();
    const Figures ours = recorder();
    const double ratio = ours.cpuShare / reference.cpuShare;
    std::printf("threads' CPU over %d s, pointer moved at 250 Hz:\n", busySeconds);
    std::printf("  recorder    %6.3f %% of a core\n", ours.cpuShare * 100);
    std::printf("  bare reader %6.3f %% of a core\n", reference.cpuShare * 100);
    std::printf("  ratio %.2fx (target <= 1.5x and < 1 %% of a core): %s\n", ratio,
                ratio <= 1.5 && ours.cpuShare < 0.01 ? "yes" : "no");
    std::printf("injection to recorded event, %d clicks and keys:\n", injections);
    std::printf("  recorder    p50 %6.2f ms  p99 %6.2f ms\n", ours.p50, ours.p99);
    std::printf("  bare reader p50 %6.2f ms  p99 %6.2f ms\n", reference.p50, reference.p99);
    std::printf("  p99 ratio %.2fx (target p99 <= 12 ms): %s\n", ours.p99 / reference.p99, ours.p99 <= 12 ? "yes" : "no");
    const TrackFigures track = busyPointerTrack();
    std::printf("pointer track over 3 s with every core busy (120 Hz: 360 samples, 8.33 ms apart):\n");
    std::printf("  %lld samples taken, gaps median %.2f ms, p95 %.2f ms (target 330 to 362, median within 0.8 ms,"
                " p95 <= 17 ms): %s\n",
                static_cast<long long>(track.taken), track.medianGap, track.p95Gap,
                track.taken >= 330 && track.taken <= 362 && std::abs(track.medianGap - 1000.0 / 120) <= 0.8
                        && track.p95Gap <= 17
                    ? "yes"
                    : "no");
    return 0;
}
