#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace vido {

class AudioWorkshopModel;
class BriskButton;

// A button-like switch: filled while on.
BriskButton* workshopToggle(const QString& text, QWidget* parent);

// The workshop's top row: title, audio export, transport, loop, snapping,
// the original sound, zoom, the playhead time and the master meter.
class WorkshopToolbar : public QWidget {
    Q_OBJECT
public:
    WorkshopToolbar(AudioWorkshopModel& model, QWidget* parent = nullptr);

    BriskButton* exportButton() const { return export_; }
    BriskButton* playButton() const { return play_; }
    // Linear levels of the master mix at the playhead; 1 is full scale.
    void setMasterLevels(double peak, double rms);
    bool clipping() const;

signals:
    void exportRequested();

private:
    void sync();
    void syncTime();

    AudioWorkshopModel& model_;
    BriskButton* export_;
    BriskButton* play_;
    BriskButton* loop_;
    BriskButton* snap_;
    BriskButton* original_;
    QLabel* time_;
    QProgressBar* peak_;
    QProgressBar* rms_;
    QLabel* clipping_;
};

} // namespace vido
