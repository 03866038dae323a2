#pragma once

#include "audio/workshop/core/WorkshopTrack.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace vido {

class AudioLoudnessReadout;
class AudioQuietRecordingWarning;
class AudioTrackLoudnessControls;
class AudioWorkshopModel;
class CommandRegistry;
class DoubleSlider;
class WorkshopRegionEditor;
class WorkshopToolbar;
class WorkshopTrackRow;
namespace media {
class MediaProber;
}

// Views of folders above this one, handed in by main.cpp.
struct WorkshopViewParts {
    // The audio export sheet for the lanes and the selected output range.
    std::function<QDialog*(const SessionFacet&, const QList<WorkshopTrack>&, std::optional<std::pair<double, double>>,
                           QWidget* parent)>
        audioExportSheet;
    // The process's commands, which the workshop's keys run; none in a
    // workshop on its own.
    const CommandRegistry* commands = nullptr;
    // The "Effekte" panel beside the lanes, on the window's model.
    std::function<QWidget*(AudioWorkshopModel&, QWidget* parent)> effectsPanel;
};

// The content of the "Ton-Werkstatt" window: toolbar, one row per sound
// source of the open project, the scroll slider and the region row. Made
// afresh each time the window opens.
class AudioWorkshopView : public QWidget {
    Q_OBJECT
public:
    AudioWorkshopView(AudioFacet session, const media::MediaProber& prober, WorkshopViewParts parts = {},
                      QWidget* parent = nullptr);
    ~AudioWorkshopView() override;

    QSize minimumSizeHint() const override;

    AudioWorkshopModel& model() const { return *model_; }
    WorkshopToolbar* toolbar() const { return toolbar_; }
    QList<WorkshopTrackRow*> rows() const;
    QLabel* emptyState() const { return empty_; }
    QProgressBar* renderProgress() const { return progress_; }
    // None without the panel's maker.
    QWidget* effectsPanel() const { return effects_; }
    DoubleSlider* scrollSlider() const { return scroll_; }
    // None without an active track.
    AudioTrackLoudnessControls* loudnessControls() const { return loudness_; }
    AudioLoudnessReadout* masterReadout() const { return masterReadout_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void syncRows();
    void sync();
    void showExportSheet();
    // The active track's loudness row and the master's loudness.
    void syncLoudness();

    AudioFacet session_;
    WorkshopViewParts parts_;
    AudioWorkshopModel* model_;
    WorkshopToolbar* toolbar_;
    QLabel* waveError_;
    QProgressBar* progress_;
    QLabel* empty_;
    QScrollArea* lanes_;
    QVBoxLayout* rowStack_;
    std::map<QString, WorkshopTrackRow*> rows_;
    QLabel* scrollLabel_;
    DoubleSlider* scroll_;
    WorkshopRegionEditor* regionEditor_;
    QVBoxLayout* column_;
    QWidget* effects_ = nullptr;
    AudioTrackLoudnessControls* loudness_ = nullptr;
    QWidget* master_;
    AudioQuietRecordingWarning* masterQuiet_;
    AudioLoudnessReadout* masterReadout_;
};

} // namespace vido
