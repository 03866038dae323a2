#pragma once

#include "store/RecorderPhase.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vido {

// What the heads-up controls read of the recorder.
struct RecorderReading {
    RecorderPhase phase = RecorderPhase::ready;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> segmentStoppedAt;
    double completedDuration = 0;
    bool microphone = false;
    double microphoneLevel = 0;
};

// Everything the heads-up controls show, decided from the recorder alone.
struct RecordingControlsState {
    static constexpr int barCount = 5;

    int elapsedSeconds = 0;
    QString elapsedText; // "mm:ss", minutes not limited to two digits
    QColor dotColor;
    bool showsMeter = false;
    int litBars = 0;
    QString levelText; // "50 %"
    bool showsProgress = false;
    bool paused = false; // the pause button resumes
    QString pauseLabel;
    QString pauseSymbol;
    bool controlsEnabled = false;
    double stopOpacity = 1;
};

// The controls at `now`; the clock stands still at segmentStoppedAt when set.
RecordingControlsState recordingControlsState(const RecorderReading& reading, const QDateTime& now);

} // namespace vido
