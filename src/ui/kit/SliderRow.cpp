#include "ui/kit/SliderRow.h"

#include "ui/kit/DoubleSlider.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace vido {

SliderRow::SliderRow(const QString& title, std::function<QString(double)> valueText, QWidget* parent)
    : QWidget(parent)
    , valueText_(std::move(valueText))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    auto* texts = new QWidget;
    auto* row = new QHBoxLayout(texts);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("sliderTitle"));
    label->setFont(Theme::TypeScale::body.font());
    setTextColor(label, Theme::textSecondary);
    row->addWidget(label);
    row->addStretch(1);
    value_ = new QLabel;
    value_->setObjectName(QStringLiteral("sliderValue"));
    value_->setFont(Theme::TypeScale::mono.font());
    setTextColor(value_, Theme::textPrimary);
    row->addWidget(value_);
    column->addWidget(texts);
    slider_ = new DoubleSlider;
    slider_->setAccessibleName(title);
    slider_->setValueText([this](double value) { return text(value); });
    column->addWidget(slider_);
    connect(slider_, &DoubleSlider::valueEdited, this, [this](double value) {
        showText(value);
        emit valueEdited(value);
    });
    showText(slider_->value());
}

QString SliderRow::valueText() const { return value_->text(); }

void SliderRow::setValue(double value)
{
    slider_->setValue(value);
    showText(value);
}

QString SliderRow::text(double value) const
{
    return valueText_ ? valueText_(value) : QLocale().toString(value, 'f', 2);
}

void SliderRow::showText(double value) { value_->setText(text(value)); }

EditorPercentSlider::EditorPercentSlider(const QString& title, double minimum, double maximum, QWidget* parent)
    : SliderRow(title, percentText, parent)
{
    slider()->setRange(minimum, maximum);
}

} // namespace vido

#include "moc_SliderRow.cpp"
