#pragma once

#include "input/InputDiagnostics.h"
#include "input/InputRecorderGeometry.h"
#include "input/InputRecorderServices.h"
#include "input/KeyboardPolicy.h"
#include "input/SystemCursorCache.h"
#include "input/types/InputRecording.h"
#include "base/SerialExecutor.h"

#include <QFuture>
#include <QSet>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace vido {

// Logs the clicks, scrolls, moves, keys, pointer track, cursor images and
// text focus of one segment of a take.
//
// Threads: the main thread calls prepare, start, stop and runs the front
// application and cursor timers; the tap thread delivers events; the pointer
// and geometry timers have a thread each; step samples run on stepQueue_.
// mutex_ guards state_ and is never held across a call into a service.
class InputRecorder {
public:
    struct Config {
        InputRecorderGeometry geometry;
        bool trackPointer = true;
        // Keyboard monitoring is permitted and usable.
        bool keyboardPermitted = true;
        bool cursorImages = true;
        // A teleprompter take: its own hot keys are never recorded.
        bool teleprompter = false;
        KeyboardRecordingMode keyboardMode = KeyboardRecordingMode::shortcuts;
        QSet<QString> blockedBundles = KeyboardPolicy::defaultBlockedBundles();
        bool recordsSteps = false;
        bool stepTypedText = false;
        // Told the process that now owns secure keyboard input, or nothing.
        std::function<void(std::optional<int32_t>)> secureWarning;
    };

    struct FrontApplication {
        int32_t pid = 0;
        std::optional<QString> bundle;
        bool operator==(const FrontApplication&) const = default;
    };

    InputRecorder(Config config, InputRecorderServices services);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // True once the tap delivers events; false when it cannot be installed.
    QFuture<bool> prepare();
    // `origin`: uptime nanoseconds at which the segment's video begins.
    void start(uint64_t origin);
    // Closes the step intake; finishes after every queued step sample.
    QFuture<void> drainStepSampling();
    InputRecording stop(const std::function<void(const InputDiagnostics&)>& diagnostics = {});

    // What has been recorded so far, before stop settles it.
    InputRecording recordedSoFar();
    // Keys recorded for now that a later focus reading may still drop.
    qsizetype undecidedKeys();
    KeyboardRecordingMode keyboardMode() const { return keyboardMode_; }
    bool focusAccess() const { return focusAccess_; }

    // Timer and tap bodies.
    void handle(const TapEvent& event);
    void samplePointer();
    void trackGeometry();
    void checkFrontApplication();
    void captureCursor();

    // The application of a front window: the first identity in `blocked`,
    // else the first one.
    static std::optional<FrontApplication> frontApplication(const std::optional<FrontWindow>& window,
                                                            const QSet<QString>& blocked);
    // The front-most normal window of `pid` of at least 80 × 60 points.
    static std::optional<InputRecorderForegroundWindow> foregroundWindow(const QList<ListedWindow>& windows,
                                                                         int32_t pid);
    static bool framesMatch(const QRectF& a, const QRectF& b);

private:
    struct PendingKey {
        qsizetype index = 0;
        uint64_t at = 0; // when it was typed
        int32_t pid = 0;
        // With Control, Option or Command: no part of a password, so kept
        // unless the program's own readings tell of a protected focus.
        bool shortcut = false;
        // Typed (mode "all") while no recent reading had shown an unprotected
        // focus in scope: the next reading of the program decides.
        bool awaitsFocus = false;
    };

    // What the pointer rested on, read after the last input came.
    struct RestingTarget {
        QPointF location;
        uint64_t readAt = 0;
        StepTarget target;
    };

    struct State {
        std::optional<uint64_t> origin;
        InputDiagnostics diagnostics;
        std::optional<uint64_t> focusCheckedAt;
        bool focusEligible = false;
        bool focusIsProtected = false;
        std::optional<StepTarget> stepFocus;
        std::optional<uint64_t> stepFocusAt;
        uint64_t stepFocusInvalidatedAt = 0;
        bool stepIntakeClosed = false;
        bool stopped = false;
        std::optional<QRectF> bounds;
        // The geometry readings by the moment each was answered, from the one
        // in force at the last pointer sample on: a sample queued while later
        // readings came goes by the reading before its own moment.
        std::deque<std::pair<uint64_t, std::optional<QRectF>>> boundsReadings;
        std::optional<int32_t> focused;
        std::optional<QString> frontBundle;
        std::optional<InputRecorderForegroundWindow> foregroundWindow;
        std::optional<QString> layoutID;
        std::optional<double> lastKey;
        std::optional<QString> cursorID;
        // Keys recorded before any focus reading could tell whether they
        // went into a protected field.
        std::vector<PendingKey> pendingKeys;
        // Buttons now held down, each with whether its press was recorded.
        std::map<int64_t, bool> heldButtons;
        // A quick click on a menu item closes the menu before a sample begun
        // at the press can read it: the pointer's place from the tap, when
        // input last came, and the target read where the pointer rests.
        std::optional<QPointF> pointerAt;
        uint64_t lastInputAt = 0;
        std::optional<uint64_t> restSampleQueuedAt;
        std::optional<RestingTarget> restingTarget;
        InputRecording input;
    };

    std::optional<double> eventTime(uint64_t timestamp);
    void recordPointerEvent(const TapEvent& event);
    void receiveKeyDown(const TapEvent& event);
    void recordKeyDown(const TapEvent& event, bool secureOn, std::optional<int32_t> secureOwner, uint64_t now);
    void scheduleStepSample(const Uuid& id, QPointF location, const QRectF& bounds);
    // Reads the target under a pointer at rest now and then; called with mutex_ held.
    void queueRestSample(uint64_t now);
    void updateFrontApplication(const std::optional<FrontApplication>& app, const std::optional<QString>& layoutID);
    void recordCursor(const std::optional<SystemCursorCache::Capture>& capture);
    void addPointerSample(uint64_t now, const std::optional<QPointF>& location);
    void trackFocus(uint64_t now);
    void clearFocus();
    void settlePendingKeys(int32_t pid, uint64_t readingBegan, const std::optional<FocusReading>& reading,
                           std::optional<uint64_t> protectedUntil);
    // Keeps or drops the keys that awaited the reading begun at `readingBegan`.
    void decideAwaitingKeys(int32_t pid, uint64_t readingBegan, bool eligible);
    void dropPendingKeys(const std::function<bool(const PendingKey&)>& which, InputDiagnostics::Reason reason);
    std::optional<Uuid> freshID() const;

    const InputRecorderGeometry geometry_;
    const bool trackPointer_;
    const bool filterPromptShortcuts_;
    const KeyboardRecordingMode keyboardMode_;
    const QSet<QString> blockedBundles_;
    const bool focusAccess_;
    const bool recordsSteps_;
    const bool stepTypedText_;
    const bool stepAXAccess_;
    const bool cacheCursor_;
    const std::function<void(std::optional<int32_t>)> secureWarning_;
    const InputRecorderServices services_;

    std::mutex mutex_;
    State state_;
    SystemCursorCache cursorCache_; // main thread
    std::vector<std::pair<uint64_t, std::optional<QPointF>>> unsampledPointer_; // pointer thread
    SerialExecutor stepQueue_{ "BTLV Steps" };
};

} // namespace vido
