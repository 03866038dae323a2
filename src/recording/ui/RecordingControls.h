#pragma once

#include "recording/ui/RecordingControlsState.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QTimer;

namespace vido {

class BriskButton;
class Recorder;

// The row inside the heads-up panel: state dot, elapsed time, microphone
// level, progress, pause and stop. It keeps no state of its own: every
// sync reads the recorder again.
class RecordingControls : public QWidget {
    Q_OBJECT
public:
    explicit RecordingControls(Recorder& recorder, QWidget* parent = nullptr);

    const RecordingControlsState& state() const { return state_; }
    QAbstractButton* pauseButton() const;
    QAbstractButton* stopButton() const { return stopButton_; }

private:
    void scheduleSync();
    void sync();

    Recorder& recorder_;
    RecordingControlsState state_;
    SyncScheduler syncScheduler_{this, [this] { sync(); }};
    QWidget* dot_;
    QLabel* elapsed_;
    QWidget* meter_;
    QProgressBar* progress_;
    BriskButton* pauseButton_;
    QAbstractButton* stopButton_;
    QTimer* clock_;
};

} // namespace vido
