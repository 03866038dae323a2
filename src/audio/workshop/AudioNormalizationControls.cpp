#include "audio/workshop/AudioNormalizationControls.h"

#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace vido {

namespace {

using Target = AudioNormalization::Target;

const QList<Target> targets{Target::youtube, Target::podcast, Target::broadcast, Target::custom};

} // namespace

AudioNormalizationControls::AudioNormalizationControls(AudioFacet editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , toggle_(new QCheckBox(tr("Lautheit normalisieren"), this))
    , target_(new QComboBox(this))
    // A slider drag is one undo step, however many values it stores.
    , custom_(new AudioEffectSlider(tr("Lautheitsziel"), -36, -8, QStringLiteral("LUFS"),
                                    [this](bool active) { editor_.setEffectGestureActive(active); }, this))
    , ceiling_(new AudioEffectSlider(tr("Spitzenpegel"), -24, 0, QStringLiteral("dBTP"),
                                     [this](bool active) { editor_.setEffectGestureActive(active); }, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::six));
    column->addWidget(toggle_);
    namePicker(target_, tr("Lautheitsziel"));
    target_->addItems({tr("YouTube −14 LUFS"), tr("Podcast −16 LUFS"), tr("Rundfunk −23 LUFS"), tr("Eigenes")});
    column->addWidget(target_);
    column->addWidget(custom_);
    column->addWidget(ceiling_);

    connect(toggle_, &QAbstractButton::clicked, this, [this](bool on) {
        const bool stored = editor_.project().audioEdits && editor_.project().audioEdits->normalization;
        if (on != stored)
            editor_.setNormalization(on ? std::optional(defaults()) : std::nullopt);
    });
    connect(target_, &QComboBox::activated, this, [this](int index) {
        AudioNormalization setting = current();
        setting.target = targets.value(index);
        editor_.setNormalization(setting);
    });
    connect(custom_, &SliderRow::valueEdited, this, [this](double lufs) {
        AudioNormalization setting = current();
        setting.customLUFS = lufs;
        editor_.setNormalization(setting);
    });
    connect(ceiling_, &SliderRow::valueEdited, this, [this](double dBTP) {
        AudioNormalization setting = current();
        setting.ceiling = dBTP;
        editor_.setNormalization(setting);
    });
    editor_.onProjectChanged(this, [this] { sync(); });
    sync();
}

AudioNormalization AudioNormalizationControls::current() const
{
    const std::optional<AudioEdits>& audio = editor_.project().audioEdits;
    return audio && audio->normalization ? *audio->normalization : defaults();
}

void AudioNormalizationControls::sync()
{
    const std::optional<AudioEdits>& audio = editor_.project().audioEdits;
    const bool on = audio && audio->normalization;
    const AudioNormalization setting = current();
    toggle_->setChecked(on);
    target_->setVisible(on);
    target_->setCurrentIndex(int(targets.indexOf(setting.target)));
    custom_->setVisible(on && setting.target == Target::custom);
    ceiling_->setVisible(on);
    if (!custom_->slider()->dragging())
        custom_->setValue(setting.customLUFS);
    if (!ceiling_->slider()->dragging())
        ceiling_->setValue(setting.ceiling);
}

} // namespace vido

#include "moc_AudioNormalizationControls.cpp"
