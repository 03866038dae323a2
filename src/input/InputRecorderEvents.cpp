#include "input/InputRecorder.h"

#include "base/TimeTolerance.h"
#include "input/LiveDrawingInput.h"
#include "input/PromptShortcut.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

using Kind = RecordedInputEvent::Kind;
using Reason = InputDiagnostics::Reason;

constexpr double densestPointerSamples = 0.012;
constexpr uint64_t stepSampleDeadline = 350'000'000;
constexpr int64_t stepFocusLife = 250'000'000;
constexpr int64_t focusCheckLife = 250'000'000;
// The pointer rests once no input came for this long; while it rests, what
// it is on is read again this often, and a reading older names no click.
constexpr int64_t restDelay = 50'000'000;
constexpr int64_t restRefresh = 500'000'000;
constexpr int64_t restLife = 1'000'000'000;

bool endsStepFocus(int64_t code) { return code == 36 || code == 48 || code == 53 || code == 76; }

// Differences of uptimes that may come from two threads: negative when `b` is later.
int64_t since(uint64_t a, uint64_t b) { return int64_t(a - b); }

} // namespace

void InputRecorder::handle(const TapEvent& event)
{
    using Type = TapEvent::Type;
    const bool buttonOrKey = event.type == Type::buttonDown || event.type == Type::buttonUp || event.type == Type::keyDown;
    bool suppressed = LiveDrawingInput::suppresses(buttonOrKey, event.timestamp);
    if (event.type == Type::keyDown) {
        if (!suppressed)
            receiveKeyDown(event);
        return;
    }
    const uint64_t now = services_.now();
    std::lock_guard lock(mutex_);
    // After the event is recorded: a press looks back at the input before it.
    const auto noteInput = qScopeGuard([&] {
        state_.pointerAt = event.location;
        state_.lastInputAt = now;
    });
    // A release shares its press's fate, whenever the drawing layer opened
    // or closed between them: no click is recorded half.
    if (event.type == Type::buttonDown) {
        state_.heldButtons[event.button] = !suppressed;
    } else if (event.type == Type::buttonUp) {
        if (const auto held = state_.heldButtons.find(event.button); held != state_.heldButtons.end()) {
            suppressed = !held->second;
            state_.heldButtons.erase(held);
        }
    }
    if (!suppressed)
        recordPointerEvent(event);
}

void InputRecorder::recordPointerEvent(const TapEvent& event)
{
    if (state_.stopped)
        return;
    const auto t = eventTime(event.timestamp);
    if (!t) {
        state_.diagnostics.record(Reason::timestamp, false);
        return;
    }
    const auto point = state_.bounds ? geometry_.canvasPoint(event.location, *state_.bounds) : std::nullopt;
    if (!point) {
        state_.diagnostics.record(Reason::scope, false);
        return;
    }
    RecordedInputEvent recorded;
    recorded.seconds = *t;
    recorded.modifiers = event.flags;
    recorded.x = point->x();
    recorded.y = point->y();
    QList<RecordedInputEvent>& events = state_.input.events;
    switch (event.type) {
    case TapEvent::Type::buttonDown: {
        const Uuid id = Uuid::create();
        recorded.kind = Kind::buttonDown;
        recorded.code = event.button;
        recorded.id = id;
        if (recordsSteps_) {
            recorded.clickCount = event.clickCount;
            recorded.stepSuppressed = true;
        }
        events.append(recorded);
        if (recordsSteps_) {
            state_.stepFocus.reset();
            state_.stepFocusAt.reset();
            state_.stepFocusInvalidatedAt = services_.now();
            scheduleStepSample(id, event.location, *state_.bounds);
        }
        return;
    }
    case TapEvent::Type::buttonUp:
        recorded.kind = Kind::buttonUp;
        recorded.code = event.button;
        events.append(recorded);
        return;
    case TapEvent::Type::scroll:
        recorded.kind = Kind::scroll;
        recorded.scrollX = event.scrollX;
        recorded.scrollY = event.scrollY;
        events.append(recorded);
        return;
    case TapEvent::Type::move: {
        if (!trackPointer_)
            return;
        recorded.kind = Kind::move;
        events.append(recorded);
        QList<PointerSample>& pointer = state_.input.pointer;
        if (pointer.isEmpty() || reaches(*t - pointer.last().seconds, densestPointerSamples))
            pointer.append(PointerSample{ *t, point->x(), point->y(), true, state_.cursorID, std::nullopt });
        return;
    }
    case TapEvent::Type::keyDown: return;
    }
}

void InputRecorder::scheduleStepSample(const Uuid& id, QPointF location, const QRectF& bounds)
{
    if (!stepAXAccess_ || state_.stepIntakeClosed || InputDiagnostics::secureInputOwner())
        return;
    const uint64_t queued = services_.now();
    const uint64_t restingSince = state_.lastInputAt;
    stepQueue_.post([this, id, location, bounds, queued, restingSince] {
        std::optional<StepTarget> target;
        {
            // Read where the pointer rested before the press, the target is
            // the one clicked, even if the click closed its menu since.
            std::lock_guard lock(mutex_);
            const auto& rest = state_.restingTarget;
            if (rest && rest->location == location && since(rest->readAt, restingSince) >= 0
                && since(queued, rest->readAt) >= 0 && since(queued, rest->readAt) <= restLife)
                target = rest->target;
        }
        if (!target && services_.now() - queued > stepSampleDeadline)
            return;
        if (!target)
            target = services_.steps->sample(location, geometry_, blockedBundles_, bounds);
        if (!target)
            return;
        std::lock_guard lock(mutex_);
        if (state_.stopped)
            return;
        // By identity: provisional keys may have left the list since.
        for (RecordedInputEvent& event : state_.input.events) {
            if (event.id == id) {
                event.stepTarget = std::move(target);
                event.stepSuppressed.reset();
                return;
            }
        }
    });
}

void InputRecorder::queueRestSample(uint64_t now)
{
    if (!stepAXAccess_ || state_.stopped || state_.stepIntakeClosed || !state_.pointerAt || !state_.bounds
        || since(now, state_.lastInputAt) < restDelay)
        return;
    const auto queuedAt = state_.restSampleQueuedAt;
    if (queuedAt && since(*queuedAt, state_.lastInputAt) >= 0 && since(now, *queuedAt) < restRefresh)
        return;
    if (!geometry_.canvasPoint(*state_.pointerAt, *state_.bounds) || InputDiagnostics::secureInputOwner())
        return;
    state_.restSampleQueuedAt = now;
    stepQueue_.post([this, location = *state_.pointerAt, bounds = *state_.bounds] {
        const uint64_t readAt = services_.now();
        auto target = services_.steps->sample(location, geometry_, blockedBundles_, bounds);
        std::lock_guard lock(mutex_);
        if (target)
            state_.restingTarget = RestingTarget{ location, readAt, std::move(*target) };
        else
            state_.restingTarget.reset();
    });
}

void InputRecorder::receiveKeyDown(const TapEvent& event)
{
    if (filterPromptShortcuts_ && PromptShortcuts::matches(event.keyCode, event.flags))
        return;
    const auto owner = InputDiagnostics::secureInputOwner();
    const uint64_t now = services_.now();
    std::lock_guard lock(mutex_);
    state_.lastInputAt = now;
    recordKeyDown(event, owner.has_value(), owner, now);
}

void InputRecorder::recordKeyDown(const TapEvent& event, bool secureOn, std::optional<int32_t> secureOwner,
                                  uint64_t now)
{
    if (state_.stopped)
        return;
    InputDiagnostics& diagnostics = state_.diagnostics;
    ++diagnostics.receivedKeys;
    const auto drop = [&](Reason reason) { diagnostics.record(reason, true); };
    if (keyboardMode_ == KeyboardRecordingMode::off)
        return drop(Reason::noPermission);
    const auto t = eventTime(event.timestamp);
    if (!t)
        return drop(Reason::timestamp);
    if (!state_.focused)
        return drop(Reason::focus);
    const int32_t focused = *state_.focused;
    if (focused == services_.ownPID)
        return drop(Reason::ownApp);
    if (event.targetPID != 0 && event.targetPID != focused)
        diagnostics.record(Reason::targetPID, true);
    if (!state_.frontBundle || blockedBundles_.contains(state_.frontBundle->toLower()))
        return drop(Reason::blockedBundle);
    if (state_.focusIsProtected || InputDiagnostics::secureInputBlocks(secureOn, secureOwner, focused, keyboardMode_))
        return drop(Reason::secureInput);
    if (!state_.bounds || (geometry_.owner && *geometry_.owner != focused))
        return drop(Reason::scope);

    const bool eligible = recordsSteps_ && !state_.stepIntakeClosed && !secureOn
        && (event.targetPID == 0 || event.targetPID == focused);
    std::optional<StepTarget> stepTarget;
    bool textRole = false;
    if (eligible && state_.stepFocusAt && since(now, *state_.stepFocusAt) >= 0
        && since(now, *state_.stepFocusAt) <= stepFocusLife) {
        stepTarget = state_.stepFocus;
        const auto role = stepTarget ? StepTargetSampler::role(*stepTarget) : std::nullopt;
        textRole = role && StepTargetSampler::textEntryRoles().contains(*role);
    }
    const bool inScope = geometry_.keyTargetInScope(state_.foregroundWindow, *state_.bounds, event.location);

    if (!KeyboardPolicy::keepsKey(keyboardMode_, event.keyCode, event.flags, false, state_.frontBundle,
                                  blockedBundles_)) {
        if (eligible && keyboardMode_ == KeyboardRecordingMode::shortcuts && textRole
            && !KeyboardPolicy::specialKeyLabels().contains(event.keyCode) && inScope) {
            RecordedInputEvent typing;
            typing.seconds = *t;
            typing.kind = Kind::typingActivity;
            typing.id = Uuid::create();
            typing.stepTarget = stepTarget;
            state_.input.events.append(typing);
        }
        return drop(Reason::notShortcut);
    }

    bool awaitsFocus = false;
    if (keyboardMode_ == KeyboardRecordingMode::all) {
        const bool checked = state_.focusCheckedAt && since(now, *state_.focusCheckedAt) >= 0
            && since(now, *state_.focusCheckedAt) <= focusCheckLife;
        if (!focusAccess_ || (checked && !state_.focusEligible))
            return drop(Reason::focus);
        // Without a recent reading (one late or unanswered on a busy
        // machine) the key waits for the next one.
        awaitsFocus = !checked;
    } else if (!inScope) {
        return drop(Reason::scope);
    }
    if (recordsSteps_ && (endsStepFocus(event.keyCode) || KeyboardPolicy::hasCommandModifier(event.flags))) {
        state_.stepFocusInvalidatedAt = services_.now();
        state_.stepFocus.reset();
        state_.stepFocusAt.reset();
    }
    state_.lastKey = *t;
    ++diagnostics.savedKeys;

    RecordedInputEvent key;
    key.seconds = *t;
    key.kind = Kind::keyDown;
    key.code = event.keyCode;
    key.modifiers = event.flags;
    key.layoutID = state_.layoutID;
    key.id = freshID();
    key.stepTarget = stepTarget;
    if (recordsSteps_ && !eligible)
        key.stepSuppressed = true;
    if (eligible && stepTypedText_ && textRole)
        key.stepMayDecodeText = true;
    state_.input.events.append(key);
    // Judged from the moment it was typed: on a starved machine a key may
    // reach us after the focus events of a password field it was typed into
    // and left again.
    const uint64_t typedAt = std::min(now, *state_.origin + uint64_t(std::llround(*t * 1e9)));
    if (focusAccess_)
        state_.pendingKeys.push_back(PendingKey{ state_.input.events.size() - 1, typedAt, focused,
                                                 KeyboardPolicy::hasCommandModifier(event.flags), awaitsFocus });
}

} // namespace vido
