#include "recording/CaptureOutputEvents.h"

#include <QCoroTimer>

#include <algorithm>

namespace vido {

namespace {
const QString interruptedPrefix = QStringLiteral("Aufnahme unterbrochen. ");
}

CaptureOutputEvents::CaptureOutputEvents(CaptureOutputHost& host, Sleep sleep) : host_(host), sleep_(std::move(sleep))
{
    if (!sleep_)
        sleep_ = [](std::chrono::milliseconds duration) -> QCoro::Task<> { co_await QCoro::sleepFor(duration); };
}

void CaptureOutputEvents::started(const CaptureStream* stream, double uptime, uint64_t inputNow)
{
    if (!stream || host_.currentStream() != stream || host_.phase() != RecorderPhase::starting)
        return;
    host_.setScreenUptime(uptime);
    host_.startCameraRecording();
    host_.markSegmentStarted();
    host_.setPhase(RecorderPhase::recording);
    host_.setStatus(QStringLiteral("Aufnahme läuft."));
    if (host_.canShowHUD())
        host_.showHeadsUpDisplay();

    const CaptureOutputHost::InputWishes wishes = host_.inputWishes();
    if (!host_.startInputRecorder(inputNow)) {
        if (wishes.captureZoomClicks || wishes.editablePointer || wishes.recordsKeyboard || wishes.recordSteps) {
            host_.setStatus(QStringLiteral("Aufnahme läuft. Für diese Quelle sind keine separaten Eingabedaten verfügbar."));
            return;
        }
    }
    if (wishes.recordsKeyboard && wishes.needsRelaunchForKeyboard)
        host_.setStatus(QStringLiteral("Bitte App neu starten."));
    else if (wishes.recordsKeyboard && !wishes.hasKeyboardAccess)
        host_.setStatus(QStringLiteral("Aufnahme läuft. Tastaturcodes benötigen die Freigabe für Eingabeüberwachung."));
}

QCoro::Task<> CaptureOutputEvents::finished(const CaptureStream* stream)
{
    if (!stream || host_.currentStream() != stream || !host_.hasSegmentFile())
        co_return;
    const RecorderPhase phase = host_.phase();
    const bool pausing = phase == RecorderPhase::pausing && !host_.interruptedMessage();
    const bool expected = phase == RecorderPhase::saving || phase == RecorderPhase::pausing;
    const bool hadStream = host_.releaseStream();
    if (!expected) {
        // The capture ended on its own: the take is saved, and says so.
        host_.setPhase(RecorderPhase::saving);
        if (!host_.interruptedMessage())
            host_.setInterruptedMessage(QStringLiteral("Die Aufnahme wurde unerwartet beendet."));
    }

    const auto input = co_await host_.finishInputRecorder();
    std::optional<InputRecording> recording;
    QList<RecordedClick> segmentClicks;
    if (input) {
        recording = *input;
        if (recording)
            segmentClicks = clicks(*recording);
    } else {
        const CaptureOutputHost::InputWishes wishes = host_.inputWishes();
        if (wishes.recordsKeyboard) {
            const bool scope = wishes.hasKeyboardAccess && !wishes.needsRelaunchForKeyboard;
            host_.inputDiagnostics().record(scope ? InputDiagnostics::Reason::scope : InputDiagnostics::Reason::noPermission, true);
        }
    }
    host_.setInputNotes(std::nullopt, host_.inputDiagnostics().summary());

    QList<PointerSample> pointer;
    if (recording)
        pointer = std::exchange(recording->pointer, {});

    if (!expected && hadStream)
        co_await host_.stopStream();
    host_.completeSegment(pausing, std::move(segmentClicks), std::move(pointer), std::move(recording));
}

void CaptureOutputEvents::failed(const CaptureStream* stream, const QString& description)
{
    if (stream && host_.currentStream() == stream)
        host_.failSegment(QStringLiteral("Aufnahme fehlgeschlagen. ") + description);
}

QCoro::Task<> CaptureOutputEvents::stopped(const CaptureStream* stream, const QString& description)
{
    if (!stream || host_.currentStream() != stream)
        co_return;
    host_.setInterruptedMessage(description);
    host_.setPhase(RecorderPhase::saving);
    host_.setStatus(QStringLiteral("Aufnahme unterbrochen. MP4 wird abgeschlossen …"));
    co_await sleep_(std::chrono::seconds(8));
    // A finish in the meantime has cleared the stream and saves the take.
    if (host_.currentStream() == stream)
        host_.failSegment(interruptedPrefix + description);
}

QList<RecordedClick> CaptureOutputEvents::clicks(const InputRecording& recording)
{
    QList<RecordedClick> result;
    for (const RecordedInputEvent& event : recording.events)
        if (auto click = event.click())
            result.append(*click);
    std::stable_sort(result.begin(), result.end(), [](const RecordedClick& a, const RecordedClick& b) { return a.seconds < b.seconds; });
    return result;
}

} // namespace vido
