#include "input/InputRecorder.h"

#include "input/KeyboardFocus.h"

#include <QScopeGuard>

namespace vido {

namespace {

using Reason = InputDiagnostics::Reason;

constexpr double recentTyping = 0.25;
// A key is judged only by readings begun this long after it, so the focus
// events the program sent before the key have arrived.
constexpr uint64_t focusEventDelay = 50'000'000;
// Ten seconds of geometry readings, far more than a pointer sample waits.
constexpr size_t maxBoundsReadings = 100;

} // namespace

void InputRecorder::samplePointer()
{
    const uint64_t now = services_.now();
    // The pointer thread never waits for the lock: while another thread
    // holds it, readings queue up here and are added in order next time.
    const auto queue = [this](uint64_t at, std::optional<QPointF> location) {
        if (trackPointer_)
            unsampledPointer_.push_back({ at, location });
    };
    if (services_.pointerLocation)
        services_.pointerLocation(now, queue);
    else
        queue(now, std::nullopt);
    if (!trackPointer_ && !recordsSteps_)
        return;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    for (const auto& [at, where] : unsampledPointer_)
        addPointerSample(at, where);
    unsampledPointer_.clear();
    if (recordsSteps_)
        queueRestSample(now);
}

void InputRecorder::addPointerSample(uint64_t now, const std::optional<QPointF>& location)
{
    if (state_.stopped || !state_.origin || now < *state_.origin)
        return;
    const double t = double(now - *state_.origin) / 1e9;
    QList<PointerSample>& pointer = state_.input.pointer;
    if (!pointer.isEmpty() && t <= pointer.last().seconds)
        return;
    // A sample is stamped with the moment it was taken, which may precede
    // the latest geometry readings; later samples are later still.
    auto& readings = state_.boundsReadings;
    while (readings.size() > 1 && readings[1].first <= now)
        readings.pop_front();
    const std::optional<QRectF>& bounds = readings.front().second;
    const auto point = location && bounds ? geometry_.canvasPoint(*location, *bounds) : std::nullopt;
    if (point)
        pointer.append(PointerSample{ t, point->x(), point->y(), true, state_.cursorID, std::nullopt });
    else
        pointer.append(PointerSample{ t, 0, 0, false, std::nullopt, std::nullopt });
}

void InputRecorder::trackGeometry()
{
    std::optional<int32_t> focused;
    {
        std::lock_guard lock(mutex_);
        focused = state_.focused;
    }
    WindowServer& windows = *services_.geometryWindows;
    const std::optional<QRectF> bounds = geometry_.window ? windows.bounds(*geometry_.window)
                                                          : std::optional(geometry_.initialBounds);
    // Stamped when answered: a window closed while the question was on its
    // way is gone only from then on, never before it closed.
    const uint64_t readAt = services_.now();
    std::optional<InputRecorderForegroundWindow> foreground;
    if (keyboardMode_ == KeyboardRecordingMode::shortcuts && focused)
        foreground = foregroundWindow(windows.windows(), *focused);
    {
        std::lock_guard lock(mutex_);
        if (state_.stopped)
            return;
        // Without pointer samples nothing takes readings off: the oldest go.
        if (state_.boundsReadings.size() >= maxBoundsReadings)
            state_.boundsReadings.pop_front();
        state_.boundsReadings.emplace_back(readAt, bounds);
        state_.bounds = bounds;
        if (state_.focused == focused)
            state_.foregroundWindow = foreground;
    }
    if (keyboardMode_ != KeyboardRecordingMode::off)
        trackFocus(services_.now());
}

void InputRecorder::clearFocus()
{
    std::lock_guard lock(mutex_);
    state_.focusCheckedAt.reset();
    state_.stepFocus.reset();
    state_.stepFocusAt.reset();
}

void InputRecorder::trackFocus(uint64_t now)
{
    std::optional<double> seconds;
    std::optional<int32_t> focused;
    std::optional<QRectF> bounds;
    std::optional<double> lastKey;
    std::optional<QString> frontBundle;
    {
        std::lock_guard lock(mutex_);
        if (!state_.stopped && state_.origin && now >= *state_.origin)
            seconds = double(now - *state_.origin) / 1e9;
        focused = state_.focused;
        bounds = state_.bounds;
        lastKey = state_.lastKey;
        frontBundle = state_.frontBundle;
    }

    const auto owner = InputDiagnostics::secureInputOwner();
    bool ownerChanged = false;
    {
        std::lock_guard lock(mutex_);
        if (!state_.stopped && owner != state_.diagnostics.secureOwner) {
            state_.diagnostics.secureOwner = owner;
            ownerChanged = true;
        }
    }
    if (ownerChanged && secureWarning_)
        secureWarning_(owner);
    const bool secureOn = owner.has_value();

    if (!focusAccess_ || !seconds || !focused || !frontBundle || !bounds)
        return clearFocus();
    const auto front = services_.geometryWindows->frontWindow();
    if (!front || front->pid != focused)
        return clearFocus();
    const auto reading = services_.focus->reading(*focused);
    const ProtectedFocus events = services_.focus->protectedFocus();
    // Without the focus events nothing is judged: the keys wait for the next reading.
    if (events.answered) {
        // This reading began after the keys before `now`: with the focus
        // events up to it, it tells whether they went into a protected field,
        // even one the focus has left again since.
        std::lock_guard lock(mutex_);
        if (!state_.stopped)
            settlePendingKeys(*focused, now, reading, events.until);
    }
    if (!reading) {
        // A reading that failed tells nothing of the field; the focus
        // events above still guard what is typed into a protected one.
        {
            std::lock_guard lock(mutex_);
            if (state_.focused == focused)
                state_.focusIsProtected = false;
        }
        return clearFocus();
    }
    // The reading answered: it decides the keys that waited for one, unless
    // its window could not be read (a reply lost on a busy bus), which tells
    // as little of the field as no reading at all.
    bool eligible = false;
    const auto decide = qScopeGuard([&] {
        std::lock_guard lock(mutex_);
        if (!state_.stopped && events.answered && reading->frame)
            decideAwaitingKeys(*focused, now, eligible);
    });
    if (geometry_.window && (!reading->frame || !framesMatch(*reading->frame, *bounds)))
        return clearFocus();

    if (reading->isProtected) {
        const auto sample = KeyboardFocus::protectedSample(*reading, geometry_, *bounds, *seconds);
        std::lock_guard lock(mutex_);
        if (state_.stopped || state_.focused != focused)
            return;
        state_.focusCheckedAt.reset();
        state_.focusIsProtected = true;
        state_.stepFocus.reset();
        state_.stepFocusAt.reset();
        if (sample) {
            if (!state_.input.focusSamples)
                state_.input.focusSamples.emplace();
            state_.input.focusSamples->append(*sample);
        }
        return;
    }

    std::optional<StepTarget> target;
    if (!secureOn && stepAXAccess_)
        target = services_.steps->focusedTarget(*reading, *focused, geometry_.window, blockedBundles_, *bounds);
    {
        std::lock_guard lock(mutex_);
        if (state_.focused == focused) {
            state_.focusIsProtected = false;
            // A target sampled before a later click or Return is stale.
            if (now >= state_.stepFocusInvalidatedAt) {
                state_.stepFocus = target;
                state_.stepFocusAt = target ? std::optional(now) : std::nullopt;
            }
        }
    }

    const bool blocked = blockedBundles_.contains(frontBundle->toLower());
    if (secureOn || keyboardMode_ != KeyboardRecordingMode::all || blocked || !reading->frame) {
        std::lock_guard lock(mutex_);
        state_.focusCheckedAt.reset();
        return;
    }
    const bool recent = lastKey && *seconds - *lastKey < recentTyping;
    const bool inside = bounds->contains(reading->frame->center());
    std::optional<TypingFocus> caret;
    if (!inside || recent)
        caret = KeyboardFocus::caretSample(*reading, geometry_, *bounds, *seconds);
    eligible = inside || caret.has_value();
    std::lock_guard lock(mutex_);
    if (state_.stopped || state_.focused != focused || InputDiagnostics::secureInputOwner())
        return;
    state_.focusCheckedAt = now;
    state_.focusEligible = eligible;
    if (recent && caret) {
        if (!state_.input.focusSamples)
            state_.input.focusSamples.emplace();
        state_.input.focusSamples->append(*caret);
    }
}

void InputRecorder::settlePendingKeys(int32_t pid, uint64_t readingBegan, const std::optional<FocusReading>& reading,
                                      std::optional<uint64_t> protectedUntil)
{
    const auto before = [&](const PendingKey& key) {
        return key.pid == pid && key.at + focusEventDelay < readingBegan;
    };
    // The focus events are any program's; a program that gives no reading
    // (one not on the accessibility bus) is not judged by them for shortcuts.
    const bool isProtected = reading && reading->isProtected;
    dropPendingKeys(
        [&](const PendingKey& key) {
            const bool eventsSawProtected = protectedUntil && *protectedUntil >= key.at;
            return before(key) && (isProtected || (eventsSawProtected && (!key.shortcut || reading)));
        },
        Reason::secureInput);
    // Keys awaiting a reading stay until one that answers decides them.
    std::erase_if(state_.pendingKeys, [&](const PendingKey& key) { return before(key) && !key.awaitsFocus; });
}

void InputRecorder::decideAwaitingKeys(int32_t pid, uint64_t readingBegan, bool eligible)
{
    const auto awaiting = [&](const PendingKey& key) {
        return key.awaitsFocus && key.pid == pid && key.at + focusEventDelay < readingBegan;
    };
    if (!eligible) {
        dropPendingKeys(awaiting, Reason::focus);
        return;
    }
    // Kept; a shortcut no longer waits for anything.
    std::erase_if(state_.pendingKeys, awaiting);
}

void InputRecorder::dropPendingKeys(const std::function<bool(const PendingKey&)>& which, Reason reason)
{
    // From the back, so the indices still to remove stay valid.
    for (auto it = state_.pendingKeys.rbegin(); it != state_.pendingKeys.rend(); ++it) {
        if (!which(*it))
            continue;
        state_.input.events.removeAt(it->index);
        --state_.diagnostics.savedKeys;
        state_.diagnostics.record(reason, true);
        for (auto later = it.base(); later != state_.pendingKeys.end(); ++later)
            --later->index;
    }
    std::erase_if(state_.pendingKeys, which);
}

void InputRecorder::updateFrontApplication(const std::optional<FrontApplication>& app,
                                           const std::optional<QString>& layoutID)
{
    if (state_.stopped)
        return;
    const bool changed = app ? (!state_.focused || *state_.focused != app->pid) : state_.focused.has_value();
    if (changed) {
        state_.focusIsProtected = false;
        state_.stepFocus.reset();
        state_.stepFocusAt.reset();
        state_.foregroundWindow.reset();
        state_.focusCheckedAt.reset();
        state_.lastKey.reset();
    }
    state_.focused = app ? std::optional(app->pid) : std::nullopt;
    state_.frontBundle = app ? app->bundle : std::nullopt;
    state_.layoutID = layoutID;
}

void InputRecorder::checkFrontApplication()
{
    const auto app = frontApplication(services_.mainWindows->frontWindow(), blockedBundles_);
    const auto layoutID = services_.layouts ? KeyboardPolicy::currentLayoutID(*services_.layouts) : std::nullopt;
    std::lock_guard lock(mutex_);
    updateFrontApplication(app, layoutID);
}

void InputRecorder::recordCursor(const std::optional<SystemCursorCache::Capture>& capture)
{
    if (state_.stopped)
        return;
    state_.cursorID = capture ? std::optional(capture->first) : std::nullopt;
    if (capture && !state_.input.cursors.contains(capture->first))
        state_.input.cursors.insert(capture->first, capture->second);
}

void InputRecorder::captureCursor()
{
    const auto capture = cursorCache_.captureSystemCursor(*services_.cursor);
    std::lock_guard lock(mutex_);
    recordCursor(capture);
}

} // namespace vido
