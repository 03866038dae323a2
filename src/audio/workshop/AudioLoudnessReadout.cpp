#include "audio/workshop/AudioLoudnessReadout.h"

#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

namespace vido {

AudioLoudnessReadout::AudioLoudnessReadout(const QString& label, QWidget* parent)
    : QWidget(parent)
    , label_(new QLabel(label, this))
    , values_(new QLabel(this))
    , warning_(new QLabel(tr("Master liegt außerhalb des Lautheitsziels oder der Spitzengrenze."), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    label_->setFont(Theme::TypeScale::label.font());
    setTextColor(label_, Theme::textPrimary);
    values_->setObjectName(QStringLiteral("loudnessValues"));
    values_->setFont(Theme::TypeScale::mono.font());
    warning_->setObjectName(QStringLiteral("loudnessWarning"));
    warning_->setFont(Theme::TypeScale::caption.font());
    setTextColor(warning_, Theme::Editor::dangerLight);
    column->addWidget(label_);
    column->addWidget(values_);
    column->addWidget(warning_);
    show({}, std::nullopt);
}

void AudioLoudnessReadout::show(const AudioLoudness& values, const std::optional<AudioNormalization>& settings)
{
    const bool warning = warns(values, settings);
    values_->setText(valuesLine(values));
    values_->setAccessibleName(spokenLine(values));
    setTextColor(values_, warning ? Theme::Editor::dangerLight : settings ? Theme::success : Theme::textPrimary);
    warning_->setVisible(warning);
}

QString AudioLoudnessReadout::number(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("—");
    return QLocale().toString(*value, 'f', 1);
}

QString AudioLoudnessReadout::valuesLine(const AudioLoudness& values)
{
    return QStringLiteral("M %1 · S %2 · I %3 LUFS · LRA %4 LU · %5 dBTP")
        .arg(number(values.momentary), number(values.shortTerm), number(values.integrated), number(values.range),
             number(values.truePeak));
}

QString AudioLoudnessReadout::spokenLine(const AudioLoudness& values)
{
    return tr("Momentan %1, kurzzeitig %2, integriert %3 LUFS, Dynamik %4 LU, Spitzenpegel %5 dBTP")
        .arg(number(values.momentary), number(values.shortTerm), number(values.integrated), number(values.range),
             number(values.truePeak));
}

bool AudioLoudnessReadout::warns(const AudioLoudness& values, const std::optional<AudioNormalization>& settings)
{
    if (!settings)
        return false;
    if (values.integrated)
        if (std::abs(*values.integrated - AudioNormalizationRules::targetLoudness(*settings)) > 2.0)
            return true;
    return values.truePeak && *values.truePeak > settings->ceiling + 0.001;
}

AudioQuietRecordingWarning::AudioQuietRecordingWarning(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(tr("Aufnahme sehr leise – erst Rauschen entfernen, dann normalisieren."), this);
    text->setObjectName(QStringLiteral("quietRecordingWarning"));
    text->setFont(Theme::TypeScale::caption.font());
    text->setWordWrap(true);
    setTextColor(text, Theme::Editor::dangerLight);
    column->addWidget(text);
}

} // namespace vido

#include "moc_AudioLoudnessReadout.cpp"
