#include "audio/effects/AudioEffectControls.h"

#include "audio/effects/AudioDynamicsView.h"
#include "audio/effects/AudioEQControls.h"
#include "audio/effects/AudioNoiseControls.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/StepperRow.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vido {

using Effect = AudioEffect;

template <class Payload> Payload AudioEffectControls::payload() const
{
    const Parameters parameters = read_();
    const auto* held = std::get_if<Payload>(&parameters);
    return held ? *held : Payload{};
}

template <class Payload> void AudioEffectControls::store(const Payload& payload) { write_(Parameters(payload)); }

template <class Payload>
void AudioEffectControls::slider(const QString& title, double minimum, double maximum, const QString& unit,
                                 double Payload::*field)
{
    auto* control = new AudioEffectSlider(title, minimum, maximum, unit,
                                          [this](bool active) { editor_.setEffectGestureActive(active); }, this);
    layout()->addWidget(control);
    connect(control, &SliderRow::valueEdited, this, [this, field](double value) {
        Payload changed = payload<Payload>();
        changed.*field = value;
        store(changed);
    });
    shows_.push_back([control, field](const Parameters& p) {
        if (const auto* held = std::get_if<Payload>(&p))
            control->setValue(held->*field);
    });
}

template <class Payload> QWidget* AudioEffectControls::toggle(const QString& title, bool Payload::*field)
{
    auto* box = new QCheckBox(title, this);
    box->setFont(Theme::TypeScale::caption.font());
    layout()->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, field](bool on) {
        Payload changed = payload<Payload>();
        changed.*field = on;
        store(changed);
    });
    shows_.push_back([box, field](const Parameters& p) {
        if (const auto* held = std::get_if<Payload>(&p))
            box->setChecked(held->*field);
    });
    return box;
}

template <class Payload>
void AudioEffectControls::segments(const QString& title, const QString& off, const QString& on, bool Payload::*field)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(title, this);
    label->setFont(Theme::TypeScale::caption.font());
    row->addWidget(label);
    auto* picker = new EditorSegments(title, true, this);
    picker->setTitles({off, on});
    row->addWidget(picker, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(picker, &EditorSegments::picked, this, [this, field](int index) {
        Payload changed = payload<Payload>();
        changed.*field = index == 1;
        store(changed);
    });
    shows_.push_back([picker, field](const Parameters& p) {
        if (const auto* held = std::get_if<Payload>(&p))
            picker->setSelectedIndex(held->*field ? 1 : 0);
    });
}

void AudioEffectControls::hum()
{
    segments(tr("Netzfrequenz"), tr("50 Hz"), tr("60 Hz"), &Effect::Dehum::mains60Hz);
    auto* stepper = new StepperRow(tr("Oberwellen"), [](double value) {
        return tr("Oberwellen: %1").arg(qint64(value));
    }, this);
    stepper->setRange(0, 8);
    stepper->setStep(1);
    layout()->addWidget(stepper);
    connect(stepper, &StepperRow::valueEdited, this, [this](double value) {
        Effect::Dehum changed = payload<Effect::Dehum>();
        changed.harmonics = qint64(value);
        store(changed);
    });
    shows_.push_back([stepper](const Parameters& p) {
        if (const auto* held = std::get_if<Effect::Dehum>(&p))
            stepper->setValue(double(held->harmonics));
    });
    slider(tr("Stärke"), 0, 60, QStringLiteral("dB"), &Effect::Dehum::strength);
}

AudioEffectControls::AudioEffectControls(EditorSession& editor, std::function<Parameters()> read,
                                         std::function<void(const Parameters&)> write, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , read_(std::move(read))
    , write_(std::move(write))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::six));
    const Parameters parameters = read_();
    const QString dB = QStringLiteral("dB"), ms = QStringLiteral("ms");
    if (std::holds_alternative<Effect::Compressor>(parameters) || std::holds_alternative<Effect::DeEsser>(parameters)
        || std::holds_alternative<Effect::Gate>(parameters)) {
        dynamics_ = new AudioDynamicsView(this);
        column->addWidget(dynamics_);
    }
    switch (parameters.index()) {
    case 0:
        equalizer_ = new AudioEQControls(
            editor, [this] { return payload<Effect::Equalizer>(); },
            [this](const Effect::Equalizer& equalizer) { store(equalizer); }, this);
        column->addWidget(equalizer_);
        break;
    case 1: {
        using C = Effect::Compressor;
        slider(tr("Schwellenwert"), -72, 0, dB, &C::threshold);
        slider(tr("Verhältnis"), 1, 20, QStringLiteral(":1"), &C::ratio);
        slider(tr("Ansprechzeit"), 0, 100, ms, &C::attack);
        slider(tr("Rücklaufzeit"), 5, 1000, ms, &C::release);
        slider(tr("Knie"), 0, 24, dB, &C::knee);
        slider(tr("Aufholverstärkung"), -24, 24, dB, &C::makeup);
        toggle(tr("Automatische Aufholverstärkung"), &C::autoMakeup);
        segments(tr("Detektor"), tr("Peak"), tr("RMS"), &C::rms);
        break;
    }
    case 2: {
        using D = Effect::DeEsser;
        slider(tr("Frequenz"), 4000, 10000, QStringLiteral("Hz"), &D::frequency);
        slider(tr("Schwellenwert"), -72, 0, dB, &D::threshold);
        slider(tr("Maximale Absenkung"), 0, 12, dB, &D::reduction);
        toggle(tr("Nur Zischlaute hören"), &D::listen);
        break;
    }
    case 3: {
        using G = Effect::Gate;
        slider(tr("Schwellenwert"), -90, 0, dB, &G::threshold);
        slider(tr("Absenkung"), 0, 100, dB, &G::range);
        slider(tr("Ansprechzeit"), 0, 100, ms, &G::attack);
        slider(tr("Haltezeit"), 0, 500, ms, &G::hold);
        slider(tr("Rücklaufzeit"), 0, 1000, ms, &G::release);
        break;
    }
    case 4:
        slider(tr("Spitzenpegel"), -24, 0, QStringLiteral("dBTP"), &Effect::Limiter::ceiling);
        slider(tr("Rücklaufzeit"), 5, 500, ms, &Effect::Limiter::release);
        break;
    case 5: {
        using U = Effect::Utility;
        slider(tr("Verstärkung"), -24, 24, dB, &U::gain);
        toggle(tr("Phase umkehren"), &U::phase);
        toggle(tr("Stereo zu Mono"), &U::mono);
        QWidget* swap = toggle(tr("Kanäle tauschen"), &U::swap);
        shows_.push_back([swap](const Parameters& p) {
            if (const auto* held = std::get_if<U>(&p))
                swap->setEnabled(!held->mono);
        });
        break;
    }
    case 6:
        noise_ = new AudioNoiseControls(
            editor, [this] { return payload<Effect::Denoise>(); },
            [this](const Effect::Denoise& denoise) { store(denoise); }, this);
        column->addWidget(noise_);
        break;
    case 7:
        hum();
        break;
    default: {
        auto* message = new QLabel(tr("Dieser Effekt wird von dieser Version nicht verarbeitet."), this);
        message->setFont(Theme::TypeScale::caption.font());
        message->setWordWrap(true);
        column->addWidget(message);
    }
    }
}

void AudioEffectControls::sync(const EffectChartInputs& inputs)
{
    const Parameters parameters = read_();
    for (const auto& show : shows_)
        show(parameters);
    if (equalizer_)
        equalizer_->sync(inputs);
    if (dynamics_)
        dynamics_->sync(inputs, parameters);
    if (noise_)
        noise_->sync(inputs);
}

} // namespace vido
