#pragma once

#include "audio/effects/EffectChartInputs.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <stop_token>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vido {

class AudioEffectSlider;

// The editor of a noise removal: its three sliders, the listen switch and
// the learning of its noise profile from the selected range or by itself,
// from the track's raw audio or from the master mix before the master
// chain. Learning replaces only the profile; a learning whose view goes
// away or whose project changes writes nothing.
class AudioNoiseControls : public QWidget {
    Q_OBJECT
public:
    using Denoise = AudioEffect::Denoise;

    AudioNoiseControls(AudioFacet editor, std::function<Denoise()> read, std::function<void(const Denoise&)> write,
                       QWidget* parent = nullptr);
    ~AudioNoiseControls() override;

    // The track whose chain holds the effect (none: the master) and the
    // selected range to learn from.
    void sync(const EffectChartInputs& inputs);

    // With the range, or without one ("Automatisch").
    void learn(bool fromRange);
    bool learning() const { return learning_.has_value(); }

    AudioEffectSlider* reductionSlider() const { return reduction_; }
    QCheckBox* listenSwitch() const { return listen_; }
    QPushButton* learnButton() const { return learnRange_; }
    QPushButton* automaticButton() const { return learnAuto_; }
    QLabel* hint() const { return hint_; }
    QLabel* error() const { return error_; }

private:
    void refresh();
    void cancel();

    AudioFacet editor_;
    std::function<Denoise()> read_;
    std::function<void(const Denoise&)> write_;
    std::optional<WorkshopTrack> track_;
    std::optional<AudioWorkshopTiming::Range> range_;
    std::optional<std::stop_source> learning_;
    bool failed_ = false;
    QList<std::pair<AudioEffectSlider*, double Denoise::*>> sliders_;
    AudioEffectSlider* reduction_ = nullptr;
    QCheckBox* listen_;
    QPushButton* learnRange_;
    QPushButton* learnAuto_;
    QProgressBar* busy_;
    QLabel* hint_;
    QLabel* error_;
};

} // namespace vido
