#include "recording/ui/RecorderViewState.h"

#include "model/ProjectPackage.h"
#include "recording/Recorder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("RecorderView", text); }

} // namespace

RecorderWindowState RecorderWindowState::of(const Recorder& recorder)
{
    RecorderWindowState state;
    const RecorderPhase phase = recorder.phase();
    const bool ready = phase == RecorderPhase::ready;
    const bool recording = recorder.isRecording();
    if (phase == RecorderPhase::paused)
        state.title = tr("Aufnahme pausiert");
    else if (recording)
        state.title = tr("Aufnahme läuft");
    else
        state.title = tr("Neue Aufnahme");
    state.live = phase == RecorderPhase::recording;
    state.showsSourceAndOptions = !recording;
    state.sourceAndOptionsEnabled = ready;
    const bool fromScreen = !recorder.usbSource();
    state.showsInputPrompt = ready && recorder.recordsKeyboard() && fromScreen && !recorder.hasKeyboardAccess();
    state.showsFocusPrompt = ready && fromScreen && recorder.keyboardMode() == KeyboardRecordingMode::all
                             && recorder.hasKeyboardAccess() && !recorder.hasKeyboardFocusAccess();
    state.showsRestartPrompt = ready && recorder.recordsKeyboard() && recorder.keyboardAccessNeedsRestart();
    // Every take's movie is "recording.mp4": the row names its package.
    if (ready && recorder.lastFile())
        state.lastTakeName = QFileInfo(ProjectPackage::documentURL(*recorder.lastFile())).fileName();
    return state;
}

SourceBoxState SourceBoxState::of(const Recorder& recorder)
{
    SourceBoxState state;
    state.countdown = recorder.countdown();
    if (const auto& usb = recorder.usbSource())
        state.symbol = usb->tablet ? QStringLiteral("ipad") : QStringLiteral("iphone");
    else
        state.symbol = recorder.hasSource() ? QStringLiteral("macwindow") : QStringLiteral("rectangle.dashed");
    state.title = recorder.sourceDescription();
    if (const std::optional<QSize> pixels = recorder.captureSize()) {
        state.size = sizeText(*pixels);
        state.showsWindowSizes = recorder.selectedWindow().has_value();
        state.showsSelectRegion = recorder.capturesDisplay();
        state.showsWholeScreen = state.showsSelectRegion && recorder.region();
    }
    return state;
}

QString SourceBoxState::sizeText(QSizeF pixels)
{
    return QStringLiteral("%1 × %2 px").arg(qint64(pixels.width())).arg(qint64(pixels.height()));
}

RecorderActionRowState RecorderActionRowState::of(const Recorder& recorder)
{
    RecorderActionRowState state;
    const bool ready = recorder.phase() == RecorderPhase::ready;
    if (recorder.phase() == RecorderPhase::countdown)
        state.mode = Mode::countdown;
    else if (recorder.isRecording())
        state.mode = Mode::recording;
    state.chooseEnabled = ready;
    state.showsProgress = !ready;
    state.showsWebcam = recorder.webcam();
    if (recorder.usbSource()) {
        state.summary = tr("Geräteauflösung");
    } else {
        const QString resolution = recorder.recordingResolution() == RecordingResolution::uhd ? QStringLiteral("4K")
                                                                                              : tr("Nativ");
        state.summary = resolution + QStringLiteral(" · ") + label(recorder.recordingCodec()) + QStringLiteral(" · ")
                        + QString::number(recorder.framesPerSecond()) + QStringLiteral(" fps");
    }
    state.recordEnabled = ready && recorder.hasSource();
    return state;
}

RecordingOptionsState RecordingOptionsState::of(const Recorder& recorder)
{
    RecordingOptionsState state;
    const bool screen = !recorder.usbSource();
    state.formatEnabled = screen;
    state.microphoneEnabled = screen;
    state.soundLabel = screen ? tr("Systemton") : tr("Geräteton");
    state.showsWebcam = recorder.hasWebcamService();
    state.cursorEnabled = screen;
    state.clicksEnabled = screen && recorder.cursor();
    state.zoomClicksEnabled = screen;
    state.keyboardEnabled = screen;
    state.showsBlocklist = recorder.recordsKeyboard() || recorder.recordSteps();
    state.stepsEnabled = screen;
    const bool stepOptions = recorder.recordSteps() && screen;
    state.showsFocusButton = stepOptions && !recorder.hasKeyboardFocusAccess();
    state.showsStepText = stepOptions && recorder.keyboardMode() == KeyboardRecordingMode::all;
    state.editablePointerEnabled = screen && recorder.cursor();
    state.showsCameraPicker = state.showsWebcam && recorder.webcam();
    state.showsMicrophonePicker = recorder.microphone() && screen;
    state.showsLevelAudio = recorder.microphone() || recorder.systemAudio();
    state.showsDesktopIcons = recorder.hasDesktopCover() && recorder.selectedDisplay().has_value();
    return state;
}

} // namespace vido
