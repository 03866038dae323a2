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

template <class Payload> void AudioEffectControls::stepper(const Field<Payload, int64_t>& field)
{
    // The row puts its label before the value: "Oberwellen: 2".
    auto* stepper = new StepperRow(tr("%1: ").arg(tr(field.label)),
                                   [](double value) { return QString::number(qint64(value)); }, this);
    stepper->setRange(field.range->minimum, field.range->maximum);
    stepper->setStep(1);
    layout()->addWidget(stepper);
    connect(stepper, &StepperRow::valueEdited, this, [this, member = field.member](double value) {
        Payload changed = payload<Payload>();
        changed.*member = qint64(value);
        store(changed);
    });
    shows_.push_back([stepper, member = field.member](const Parameters& p) {
        if (const auto* held = std::get_if<Payload>(&p))
            stepper->setValue(double(held->*member));
    });
}

template <class Payload> void AudioEffectControls::fieldRows()
{
    forEachField(Payload::fields(), [this](const auto& field) {
        using Value = std::decay_t<decltype(field.defaultValue())>;
        if (!field.label)
            return;
        if constexpr (std::is_same_v<Value, double>) {
            slider(tr(field.label), field.range->minimum, field.range->maximum, QString::fromUtf8(field.unit),
                   field.member);
        } else if constexpr (std::is_same_v<Value, int64_t>) {
            stepper(field);
        } else if constexpr (std::is_same_v<Value, bool>) {
            if (!field.choices.empty()) {
                segments(tr(field.label), tr(field.choices[0]), tr(field.choices[1]), field.member);
                return;
            }
            QWidget* box = toggle(tr(field.label), field.member);
            if (field.disabledWhile) {
                shows_.push_back([box, off = field.disabledWhile](const Parameters& p) {
                    if (const auto* held = std::get_if<Payload>(&p))
                        box->setEnabled(!(held->*off));
                });
            }
        }
    });
}

AudioEffectControls::AudioEffectControls(AudioFacet editor, std::function<Parameters()> read,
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
    if (std::holds_alternative<Effect::Compressor>(parameters) || std::holds_alternative<Effect::DeEsser>(parameters)
        || std::holds_alternative<Effect::Gate>(parameters)) {
        dynamics_ = new AudioDynamicsView(this);
        column->addWidget(dynamics_);
    }
    std::visit([&](const auto& record) {
        using Payload = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<Payload, Effect::Equalizer>) {
            equalizer_ = new AudioEQControls(
                editor, [this] { return payload<Effect::Equalizer>(); },
                [this](const Effect::Equalizer& equalizer) { store(equalizer); }, this);
            column->addWidget(equalizer_);
        } else if constexpr (std::is_same_v<Payload, Effect::Denoise>) {
            noise_ = new AudioNoiseControls(
                editor, [this] { return payload<Effect::Denoise>(); },
                [this](const Effect::Denoise& denoise) { store(denoise); }, this);
            column->addWidget(noise_);
        } else if constexpr (std::is_same_v<Payload, Effect::Unknown>) {
            auto* message = new QLabel(tr("Dieser Effekt wird von dieser Version nicht verarbeitet."), this);
            message->setFont(Theme::TypeScale::caption.font());
            message->setWordWrap(true);
            column->addWidget(message);
        } else {
            fieldRows<Payload>();
        }
    }, parameters);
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

#include "moc_AudioEffectControls.cpp"
