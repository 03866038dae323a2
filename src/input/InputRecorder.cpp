#include "input/InputRecorder.h"

#include "base/Background.h"

#include <QPromise>
#include <cmath>

namespace vido {

namespace {

constexpr double smallestWindowWidth = 80;
constexpr double smallestWindowHeight = 60;

} // namespace

InputRecorder::InputRecorder(Config config, InputRecorderServices services)
    : geometry_(config.geometry)
    , trackPointer_(config.trackPointer)
    , filterPromptShortcuts_(config.teleprompter)
    , keyboardMode_(config.keyboardPermitted ? config.keyboardMode : KeyboardRecordingMode::off)
    , blockedBundles_(config.blockedBundles)
    , focusAccess_(config.keyboardPermitted && services.focus && services.focus->trusted())
    , recordsSteps_(config.recordsSteps)
    , stepTypedText_(config.recordsSteps && config.keyboardPermitted
                     && config.keyboardMode == KeyboardRecordingMode::all && config.stepTypedText)
    , stepAXAccess_(config.recordsSteps && services.focus && services.focus->trusted())
    , cacheCursor_(config.trackPointer && config.cursorImages && services.cursor)
    , secureWarning_(std::move(config.secureWarning))
    , services_(std::move(services))
{
    state_.bounds = geometry_.initialBounds;
    state_.boundsReadings = { { 0, geometry_.initialBounds } };
    InputRecording& input = state_.input;
    input.recordsSteps = recordsSteps_;
    input.stepTypedText = stepTypedText_;
    input.keyboardMode = config.keyboardMode;
    input.keyboardPermission = config.keyboardPermitted;
    input.focusPermission = focusAccess_;
    if (config.keyboardMode != KeyboardRecordingMode::off && !config.keyboardPermitted)
        state_.diagnostics.record(InputDiagnostics::Reason::noPermission, true);
}

InputRecorder::~InputRecorder() { stop(); }

QFuture<bool> InputRecorder::prepare()
{
    return startInBackground([this] {
        const bool installed = services_.tap->start(keyboardMode_ != KeyboardRecordingMode::off,
                                                    [this](const TapEvent& event) { handle(event); });
        if (installed) {
            // A stop that came while the tap started leaves no thread behind.
            std::unique_lock lock(mutex_);
            if (state_.stopped) {
                lock.unlock();
                services_.tap->stop();
            }
            return installed;
        }
        InputDiagnostics diagnostics;
        {
            std::lock_guard lock(mutex_);
            if (keyboardMode_ != KeyboardRecordingMode::off)
                state_.diagnostics.record(InputDiagnostics::Reason::tapUnavailable, true);
            diagnostics = state_.diagnostics;
        }
        diagnostics.log();
        return false;
    });
}

void InputRecorder::start(uint64_t origin)
{
    {
        std::lock_guard lock(mutex_);
        state_.origin = origin;
    }
    using Timer = InputRecorderTimers::Timer;
    InputRecorderTimers& timers = *services_.timers;
    if (keyboardMode_ != KeyboardRecordingMode::off) {
        checkFrontApplication();
        timers.start(Timer::frontApplication, [this] { checkFrontApplication(); });
        services_.mainWindows->watchFront([this] { checkFrontApplication(); });
    }
    if (geometry_.window || keyboardMode_ != KeyboardRecordingMode::off)
        timers.start(Timer::geometry, [this] { trackGeometry(); });
    if (cacheCursor_)
        captureCursor();
    // Runs without pointer tracking too: its request makes the server flush
    // the tap's data, which it otherwise holds back for a second or more.
    timers.start(Timer::pointer, [this] { samplePointer(); });
    if (cacheCursor_)
        timers.start(Timer::cursor, [this] { captureCursor(); });
}

QFuture<void> InputRecorder::drainStepSampling()
{
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    promise.start();
    if (!recordsSteps_) {
        promise.finish();
        return future;
    }
    {
        std::lock_guard lock(mutex_);
        state_.stepIntakeClosed = true;
    }
    stepQueue_.post([promise = std::make_shared<QPromise<void>>(std::move(promise))] { promise->finish(); });
    return future;
}

InputRecording InputRecorder::stop(const std::function<void(const InputDiagnostics&)>& diagnostics)
{
    if (services_.timers)
        services_.timers->stopAll();
    if (services_.mainWindows && keyboardMode_ != KeyboardRecordingMode::off)
        services_.mainWindows->watchFront({});
    bool wasStopped = false;
    InputRecording input;
    InputDiagnostics counters;
    {
        std::lock_guard lock(mutex_);
        wasStopped = state_.stopped;
        if (!wasStopped) {
            // No reading came after these keys to show they missed a password field.
            dropPendingKeys([](const PendingKey& key) { return !key.shortcut || key.awaitsFocus; },
                            InputDiagnostics::Reason::focus);
        }
        state_.stopped = true;
        input = state_.input;
        counters = state_.diagnostics;
    }
    if (!wasStopped) {
        counters.log();
        if (diagnostics)
            diagnostics(counters);
    }
    services_.tap->stop();
    input.fillPointerGaps();
    return input;
}

InputRecording InputRecorder::recordedSoFar()
{
    std::lock_guard lock(mutex_);
    return state_.input;
}

qsizetype InputRecorder::undecidedKeys()
{
    std::lock_guard lock(mutex_);
    return qsizetype(state_.pendingKeys.size());
}

std::optional<double> InputRecorder::eventTime(uint64_t timestamp)
{
    if (!state_.origin)
        return std::nullopt;
    const InputClock& clock = InputClock::timebase();
    if (!state_.diagnostics.unit) {
        state_.diagnostics.unit = clock.detectUnit(timestamp, services_.now(), services_.hostTicks());
        if (!state_.diagnostics.unit)
            return std::nullopt;
    }
    const auto nanoseconds = clock.nanoseconds(timestamp, *state_.diagnostics.unit);
    if (!nanoseconds || state_.stopped || *nanoseconds < *state_.origin)
        return std::nullopt;
    return double(*nanoseconds - *state_.origin) / 1e9;
}

std::optional<Uuid> InputRecorder::freshID() const
{
    return recordsSteps_ ? std::optional(Uuid::create()) : std::nullopt;
}

std::optional<InputRecorder::FrontApplication> InputRecorder::frontApplication(
    const std::optional<FrontWindow>& window, const QSet<QString>& blocked)
{
    if (!window || !window->pid)
        return std::nullopt;
    FrontApplication app{ *window->pid, std::nullopt };
    for (const QString& identity : window->identities) {
        if (blocked.contains(identity)) {
            app.bundle = identity;
            return app;
        }
    }
    if (!window->identities.isEmpty())
        app.bundle = window->identities.first();
    return app;
}

std::optional<InputRecorderForegroundWindow> InputRecorder::foregroundWindow(const QList<ListedWindow>& windows,
                                                                             int32_t pid)
{
    for (const ListedWindow& window : windows) {
        if (window.pid == pid && window.normalLayer && window.id != 0 && window.bounds.width() >= smallestWindowWidth
            && window.bounds.height() >= smallestWindowHeight)
            return InputRecorderForegroundWindow{ window.id, window.bounds };
    }
    return std::nullopt;
}

bool InputRecorder::framesMatch(const QRectF& a, const QRectF& b)
{
    if (std::abs(a.x() - b.x()) <= 16 && std::abs(a.y() - b.y()) <= 16 && std::abs(a.width() - b.width()) <= 20
        && std::abs(a.height() - b.height()) <= 20)
        return true;
    // Programs that give their client area, within the frame a window
    // manager draws around it: a title bar above, thin borders elsewhere.
    constexpr double titleBar = 64;
    return std::abs(a.left() - b.left()) <= 16 && std::abs(a.right() - b.right()) <= 16
        && std::abs(a.bottom() - b.bottom()) <= 16 && a.top() >= b.top() && a.top() - b.top() <= titleBar;
}

} // namespace vido
