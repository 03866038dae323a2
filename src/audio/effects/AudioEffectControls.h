#pragma once

#include "audio/effects/EffectChartInputs.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QWidget>
#include <functional>

namespace vido {

class AudioDynamicsView;
class AudioEQControls;
class AudioNoiseControls;

// The parameter editor of one effect, by its kind: the equaliser's curve,
// the noise profile's controls, for the others a row per field of the
// kind's table (with a chart for the dynamics), a message for a kind this
// version does not process (never written).
class AudioEffectControls : public QWidget {
    Q_OBJECT
public:
    using Parameters = AudioEffect::Parameters;

    AudioEffectControls(AudioFacet editor, std::function<Parameters()> read,
                        std::function<void(const Parameters&)> write, QWidget* parent = nullptr);

    // Shows the current parameters; the charts measure on `inputs`.
    void sync(const EffectChartInputs& inputs);

    AudioEQControls* equalizer() const { return equalizer_; }
    AudioDynamicsView* dynamics() const { return dynamics_; }
    AudioNoiseControls* noise() const { return noise_; }

private:
    template <class Payload> Payload payload() const;
    template <class Payload> void store(const Payload& payload);
    template <class Payload>
    void slider(const QString& title, double minimum, double maximum, const QString& unit, double Payload::*field);
    template <class Payload> QWidget* toggle(const QString& title, bool Payload::*field);
    template <class Payload>
    void segments(const QString& title, const QString& off, const QString& on, bool Payload::*field);
    template <class Payload> void stepper(const Field<Payload, int64_t>& field);
    // The rows of the record's labelled fields, in table order.
    template <class Payload> void fieldRows();

    AudioFacet editor_;
    std::function<Parameters()> read_;
    std::function<void(const Parameters&)> write_;
    AudioEQControls* equalizer_ = nullptr;
    AudioDynamicsView* dynamics_ = nullptr;
    AudioNoiseControls* noise_ = nullptr;
    // Each shows its control's value from the current parameters.
    QList<std::function<void(const Parameters&)>> shows_;
};

} // namespace vido
