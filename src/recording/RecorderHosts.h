#pragma once

#include "platform/capture/CaptureService.h"
#include "recording/CaptureEventBridge.h"
#include "recording/Recorder.h"
#include "recording/SourceSelection.h"

namespace vido {

struct Recorder::SegmentCapture {
    // Declared first so it outlives the stream, which reports into it until
    // it is gone.
    std::unique_ptr<CaptureEventBridge> bridge;
    std::unique_ptr<CaptureStream> stream;
};

// The recorder as the segment's capture reports see it.
class Recorder::OutputHost final : public CaptureOutputHost {
public:
    explicit OutputHost(Recorder& recorder) : r_(recorder) {}

    const CaptureStream* currentStream() const override;
    bool hasSegmentFile() const override { return r_.segmentFile_.has_value(); }
    RecorderPhase phase() const override { return r_.phase_; }
    void setPhase(RecorderPhase phase) override { r_.setPhase(phase); }
    void setStatus(const QString& status) override { r_.setStatus(status); }
    std::optional<QString> interruptedMessage() const override { return r_.interruptedMessage_; }
    void setInterruptedMessage(const QString& message) override { r_.interruptedMessage_ = message; }
    void setScreenUptime(double seconds) override
    {
        r_.screenUptime_ = seconds;
        r_.recordCameraOffset();
    }
    void startCameraRecording() override;
    void markSegmentStarted() override;
    bool canShowHUD() const override { return r_.canShowHUD_; }
    void showHeadsUpDisplay() override;
    bool startInputRecorder(uint64_t originNanoseconds) override;
    InputWishes inputWishes() const override;
    bool releaseStream() override;
    QCoro::Task<std::optional<std::optional<InputRecording>>> finishInputRecorder() override;
    InputDiagnostics& inputDiagnostics() override { return r_.inputDiagnostics_; }
    void setInputNotes(std::optional<QString> secureInputWarning, std::optional<QString> inputSummary) override;
    QCoro::Task<> stopStream() override { co_return; } // released streams have stopped
    void completeSegment(bool pausedAfterwards, QList<RecordedClick> clicks, QList<PointerSample> pointer,
                         std::optional<InputRecording> input) override;
    void failSegment(const QString& text) override { r_.failSegment(text); }

private:
    Recorder& r_;
};

// The recorder as choosing a source sees it.
class Recorder::SelectionHost final : public SourceSelectionHost {
public:
    explicit SelectionHost(Recorder& recorder) : r_(recorder) {}

    RecorderPhase phase() const override { return r_.phase_; }
    void setPhase(RecorderPhase phase) override { r_.setPhase(phase); }
    void setStatus(const QString& status) override { r_.setStatus(status); }
    void applySource(const CaptureFilter& filter, std::optional<CaptureDisplay> display, std::optional<CaptureWindow> window,
                     std::optional<QRectF> region) override
    {
        r_.useSource(filter, display, window, region);
    }
    bool hasDisplayFilter() const override { return r_.capturesDisplay(); }
    QCoro::Task<> beginRegionSelection() override { return r_.beginRegionSelection(); }
    void startRecording() override { r_.startRecording(); }

private:
    Recorder& r_;
};

} // namespace vido
