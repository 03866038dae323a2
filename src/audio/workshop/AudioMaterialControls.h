#pragma once

#include "audio/engine/analysis/AudioSync.h"
#include "audio/workshop/core/WorkshopTrack.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vido {

class AudioEffectSlider;

// "Raumton und Sync" of one track: its sync offset by slider, by ±10 ms and
// ±1 frame, or from a suggestion measured against a reference track; its
// room tone taken from the selection, learned, and filled into it. The
// view keeps only the reference choice and its running work; a learning
// outlives the view and still stores into the project it began on.
class AudioMaterialControls : public QWidget {
    Q_OBJECT
public:
    using Range = AudioWorkshopTiming::Range;

    AudioMaterialControls(AudioFacet editor, WorkshopTrack track, QList<WorkshopTrack> tracks,
                          std::optional<Range> localRange, QWidget* parent = nullptr);

    // The panel's inputs, given again on every change.
    void setInputs(QList<WorkshopTrack> tracks, std::optional<Range> localRange);

    const QString& trackID() const { return track_.id; }
    double frameMilliseconds() const;

    void setSyncOffset(double milliseconds);
    void suggestOffset();
    void learnRoomTone();
    void useSelectionAsRoomTone();
    void fillSelectionWithRoomTone();

    AudioEffectSlider* offsetSlider() const { return slider_; }
    QList<QPushButton*> stepButtons() const { return steps_; }
    QComboBox* referencePicker() const { return reference_; }
    QPushButton* suggestButton() const { return suggest_; }
    QLabel* suggestionText() const { return suggestionText_; }
    QPushButton* takeButton() const { return take_; }
    QPushButton* useSelectionButton() const { return useSelection_; }
    QPushButton* learnButton() const { return learn_; }
    QPushButton* fillButton() const { return fill_; }
    QProgressBar* busy() const { return busy_; }
    QLabel* status() const { return status_; }
    bool running() const { return running_; }
    const std::optional<AudioSync::Suggestion>& suggestion() const { return suggestion_; }

private:
    void sync();
    void fillReferences();
    void referenceChosen();
    void finish(const std::optional<QString>& failure);
    double shownOffset() const;

    AudioFacet editor_;
    WorkshopTrack track_;
    QList<WorkshopTrack> tracks_;
    std::optional<Range> localRange_;
    std::optional<QString> referenceID_;
    std::optional<AudioSync::Suggestion> suggestion_;
    bool running_ = false;
    std::optional<QString> statusText_;

    AudioEffectSlider* slider_;
    QList<QPushButton*> steps_;
    QWidget* referenceRow_;
    QComboBox* reference_;
    QPushButton* suggest_;
    QLabel* suggestionText_;
    QPushButton* take_;
    QPushButton* useSelection_;
    QPushButton* learn_;
    QPushButton* fill_;
    QProgressBar* busy_;
    QLabel* status_;
};

} // namespace vido
