#pragma once

#include "audio/engine/dsp/AudioLoudness.h"
#include "model/types/AudioNormalization.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace vido {

// One set of loudness values under a label, coloured against an optional
// normalisation, with a warning line when the values miss it. Read-only.
class AudioLoudnessReadout : public QWidget {
    Q_OBJECT
public:
    AudioLoudnessReadout(const QString& label, QWidget* parent = nullptr);

    void show(const AudioLoudness& values, const std::optional<AudioNormalization>& settings);

    // "-14,2" in the current locale; "—" for an absent value.
    static QString number(const std::optional<double>& value);
    // "M -14,2 · S -13,9 · I -14,0 LUFS · LRA 5,1 LU · -1,3 dBTP".
    static QString valuesLine(const AudioLoudness& values);
    // The spoken form of the values line.
    static QString spokenLine(const AudioLoudness& values);
    // Integrated more than 2 LU off the target, else a true peak above the ceiling.
    static bool warns(const AudioLoudness& values, const std::optional<AudioNormalization>& settings);

private:
    using QWidget::show;

    QLabel* label_;
    QLabel* values_;
    QLabel* warning_;
};

// "Aufnahme sehr leise – erst Rauschen entfernen, dann normalisieren."
class AudioQuietRecordingWarning : public QWidget {
    Q_OBJECT
public:
    explicit AudioQuietRecordingWarning(QWidget* parent = nullptr);
};

} // namespace vido
