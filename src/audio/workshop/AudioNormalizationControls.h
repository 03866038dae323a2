#pragma once

#include "audio/workshop/edits/AudioFacet.h"
#include "model/types/AudioNormalization.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace vido {

class AudioEffectSlider;

// The master's loudness normalisation: on or off, target and true-peak
// ceiling, read from and written to the project through the session.
class AudioNormalizationControls : public QWidget {
    Q_OBJECT
public:
    explicit AudioNormalizationControls(AudioFacet editor, QWidget* parent = nullptr);

    // The setting shown while none is stored: YouTube, −18 LUFS custom, −1 dBTP.
    static AudioNormalization defaults() { return {}; }

    QCheckBox* toggle() const { return toggle_; }
    QComboBox* targetPicker() const { return target_; }
    AudioEffectSlider* customSlider() const { return custom_; }
    AudioEffectSlider* ceilingSlider() const { return ceiling_; }

private:
    void sync();
    AudioNormalization current() const;

    AudioFacet editor_;
    QCheckBox* toggle_;
    QComboBox* target_;
    AudioEffectSlider* custom_;
    AudioEffectSlider* ceiling_;
};

} // namespace vido
