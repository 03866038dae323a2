#include "recording/ui/RecordingControlsState.h"

#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QCoreApplication>

#include <cmath>

namespace vido {

RecordingControlsState recordingControlsState(const RecorderReading& reading, const QDateTime& now)
{
    RecordingControlsState state;
    const QDateTime reference = reading.segmentStoppedAt.value_or(now);
    double running = 0;
    if (reading.startedAt)
        running = std::max(0.0, double(reading.startedAt->msecsTo(reference)) / 1000.0);
    const double total = reading.completedDuration + running;
    state.elapsedSeconds = std::isfinite(total) && total > 0 ? int(std::min(total, double(INT32_MAX))) : 0;
    state.elapsedText = QStringLiteral("%1:%2")
                            .arg(state.elapsedSeconds / 60, 2, 10, QLatin1Char('0'))
                            .arg(state.elapsedSeconds % 60, 2, 10, QLatin1Char('0'));

    state.paused = reading.phase == RecorderPhase::paused;
    state.dotColor = state.paused ? Theme::warning : Theme::danger;

    state.showsMeter = reading.microphone;
    for (int n = 1; n <= RecordingControlsState::barCount; ++n) {
        if (reading.microphoneLevel >= n / 6.0)
            state.litBars = n;
    }
    state.levelText = percentText(reading.microphoneLevel);

    state.showsProgress = reading.phase == RecorderPhase::pausing || reading.phase == RecorderPhase::starting;
    state.pauseLabel = state.paused ? QCoreApplication::translate("RecordingControls", "Fortsetzen")
                                    : QCoreApplication::translate("RecordingControls", "Pause");
    state.pauseSymbol = state.paused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill");
    state.controlsEnabled = reading.phase == RecorderPhase::recording || state.paused;
    state.stopOpacity = state.controlsEnabled ? 1.0 : 0.45;
    return state;
}

} // namespace vido
