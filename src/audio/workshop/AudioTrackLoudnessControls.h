#pragma once

#include "audio/engine/cache/AudioWaveform.h"
#include "audio/workshop/core/WorkshopTrack.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QWidget>
#include <optional>
#include <stop_token>

class QLabel;
class QProgressBar;
class QToolButton;

namespace vido {

class AudioLoudnessReadout;
class AudioQuietRecordingWarning;

// The loudness row of the active track: its loudness at the playhead,
// measured in the background from the lane's render, and "Spur
// normalisieren", which measures the raw source (or the selected range of
// it) and writes a clip gain or a region gain.
class AudioTrackLoudnessControls : public QWidget {
    Q_OBJECT
public:
    AudioTrackLoudnessControls(AudioFacet editor, WorkshopTrack track, QWidget* parent = nullptr);
    ~AudioTrackLoudnessControls() override;

    // The lane's waveform (none while loading), the playhead and the
    // selection in the track's material seconds.
    void display(const AudioWaveform* wave, std::optional<double> localTime,
                 std::optional<AudioLoudness::Range> selection);
    // To −1 dBTP (`peak`) or to the project's loudness target.
    void normalize(bool peak);

    const WorkshopTrack& track() const { return track_; }
    const std::optional<AudioLoudness::History>& measurement() const { return measurement_; }
    bool working() const { return work_.has_value(); }
    QToolButton* menuButton() const { return menu_; }
    AudioLoudnessReadout* readout() const { return readout_; }
    QLabel* failure() const { return failure_; }

signals:
    // A normalise action ended, written, skipped or failed.
    void finished();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    void cancelWork();

    AudioFacet editor_;
    WorkshopTrack track_;
    std::optional<double> localTime_;
    std::optional<AudioLoudness::Range> selection_;
    std::optional<QString> measuredFile_;
    std::optional<AudioLoudness::History> measurement_;
    std::stop_source measureStop_;
    std::optional<std::stop_source> work_;
    AudioLoudnessReadout* readout_;
    QToolButton* menu_;
    QProgressBar* busy_;
    AudioQuietRecordingWarning* quiet_;
    QLabel* failure_;
};

} // namespace vido
