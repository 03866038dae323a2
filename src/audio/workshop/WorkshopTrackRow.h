#pragma once

#include "audio/workshop/core/WorkshopTrack.h"

#include <QWidget>

class QProgressBar;

namespace vido {

class AudioWorkshopModel;
class BriskButton;
class DoubleSlider;
class ElidedCheckBox;
class ElidedComboBox;
class MiddleElidedLabel;
class WorkshopWaveLane;

// One lane's row: title, view mode, the spectral boxes switch, mute, solo,
// volume and the level at the playhead beside the wave lane, on the active
// row's tint.
class WorkshopTrackRow : public QWidget {
    Q_OBJECT
public:
    WorkshopTrackRow(AudioWorkshopModel& model, WorkshopTrack track, QWidget* parent = nullptr);

    const WorkshopTrack& track() const { return track_; }
    void setTrack(const WorkshopTrack& track);
    WorkshopWaveLane* lane() const { return lane_; }
    ElidedComboBox* modePicker() const { return mode_; }
    ElidedCheckBox* spectralSwitch() const { return spectral_; }
    BriskButton* muteButton() const { return mute_; }
    BriskButton* soloButton() const { return solo_; }
    DoubleSlider* volume() const { return volume_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void syncLevel();

    AudioWorkshopModel& model_;
    WorkshopTrack track_;
    MiddleElidedLabel* title_;
    ElidedComboBox* mode_;
    ElidedCheckBox* spectral_;
    BriskButton* mute_;
    BriskButton* solo_;
    DoubleSlider* volume_;
    QProgressBar* level_;
    WorkshopWaveLane* lane_;
    // Whether the card is painted as the active track's.
    bool active_ = false;
};

} // namespace vido
