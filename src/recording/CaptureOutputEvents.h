#pragma once

#include "input/InputDiagnostics.h"
#include "input/types/InputRecording.h"
#include "store/RecorderPhase.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace vido {

class CaptureStream;

// What the handlers of a segment's capture reports read and change of the
// recorder. The recorder implements it; every call is on the main thread.
class CaptureOutputHost {
public:
    virtual ~CaptureOutputHost() = default;

    // The running segment's stream (it is also its recording output here).
    virtual const CaptureStream* currentStream() const = 0;
    virtual bool hasSegmentFile() const = 0;
    virtual RecorderPhase phase() const = 0;
    virtual void setPhase(RecorderPhase phase) = 0;
    virtual void setStatus(const QString& status) = 0;
    virtual std::optional<QString> interruptedMessage() const = 0;
    virtual void setInterruptedMessage(const QString& message) = 0;

    // The start: the screen's uptime, the camera into its segment file when
    // both exist, `startedAt` now with no stop asked, and the heads-up
    // display with its live-drawing key when the take may show it.
    virtual void setScreenUptime(double seconds) = 0;
    virtual void startCameraRecording() = 0;
    virtual void markSegmentStarted() = 0;
    virtual bool canShowHUD() const = 0;
    virtual void showHeadsUpDisplay() = 0;
    // Starts the segment's input recorder with this origin; false without one.
    virtual bool startInputRecorder(uint64_t originNanoseconds) = 0;

    struct InputWishes {
        bool captureZoomClicks = false;
        bool editablePointer = false;
        bool recordsKeyboard = false;
        bool recordSteps = false;
        bool hasKeyboardAccess = false;
        bool needsRelaunchForKeyboard = false;
    };
    virtual InputWishes inputWishes() const = 0;

    // The finish: clears the stream, the meter and the level and hands back
    // whether there was a stream to stop.
    virtual bool releaseStream() = 0;
    // Drains and stops the segment's input recorder, merging its diagnostics
    // into the take's; absent when the segment had none.
    virtual QCoro::Task<std::optional<std::optional<InputRecording>>> finishInputRecorder() = 0;
    virtual InputDiagnostics& inputDiagnostics() = 0;
    virtual void setInputNotes(std::optional<QString> secureInputWarning, std::optional<QString> inputSummary) = 0;
    virtual QCoro::Task<> stopStream() = 0; // failures are ignored
    virtual void completeSegment(bool pausedAfterwards, QList<RecordedClick> clicks, QList<PointerSample> pointer,
                                 std::optional<InputRecording> input) = 0;
    virtual void failSegment(const QString& text) = 0;
};

// The recorder's handling of what a segment's capture reports: started,
// finished, failed, and stopped from outside. Each handler first checks that
// the report still belongs to the running segment.
class CaptureOutputEvents {
public:
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    // `sleep` waits on a continuous clock; tests pass their own.
    explicit CaptureOutputEvents(CaptureOutputHost& host, Sleep sleep = {});

    // `uptime` and `inputNow` are read when the report arrives.
    void started(const CaptureStream* stream, double uptime, uint64_t inputNow);
    QCoro::Task<> finished(const CaptureStream* stream);
    void failed(const CaptureStream* stream, const QString& description);
    QCoro::Task<> stopped(const CaptureStream* stream, const QString& description);

    // The clicks of an input recording, by time, equal times in event order.
    static QList<RecordedClick> clicks(const InputRecording& recording);

private:
    CaptureOutputHost& host_;
    Sleep sleep_;
};

} // namespace vido
