#pragma once

#include <QWidget>

class QLabel;

namespace vido {

class AudioWorkshopModel;
class BriskButton;
class DoubleSlider;

// The row under the lanes: envelope mode, the selection's bounds and the
// level, mute and fades of the selected range of the active track.
class WorkshopRegionEditor : public QWidget {
    Q_OBJECT
public:
    WorkshopRegionEditor(AudioWorkshopModel& model, QWidget* parent = nullptr);

    QList<BriskButton*> actions() const { return actions_; }

private:
    void sync();

    AudioWorkshopModel& model_;
    BriskButton* envelope_;
    QLabel* range_;
    DoubleSlider* level_;
    QLabel* levelText_;
    QList<BriskButton*> actions_;
};

} // namespace vido
