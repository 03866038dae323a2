#include "ui/kit/StepperRow.h"

#include "ui/kit/ControlPainting.h"
#include "ui/kit/StepValues.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace vido {

namespace {

// One half of the stepper, drawn with its sign.
class StepButton : public QAbstractButton {
public:
    StepButton(const QString& sign, const QString& name, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(sign);
        setAccessibleName(name);
        setFixedSize(26, 24);
        setCursor(Qt::PointingHandCursor);
        setAutoRepeat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : 0.4);
        paintRoundedCard(painter, QRectF(rect()), Theme::Radius::five, isDown() ? Theme::Editor::softFill : Theme::control,
                         Theme::border);
        painter.setPen(Theme::textPrimary);
        painter.setFont(Theme::TypeScale::bodyEmphasis.font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

StepperRow::StepperRow(const QString& label, std::function<QString(double)> valueText, QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , valueText_(std::move(valueText))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::four));
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("stepperText"));
    text_->setFont(Theme::TypeScale::body.font());
    setTextColor(text_, Theme::textPrimary);
    row->addWidget(text_, 1);
    minus_ = new StepButton(QStringLiteral("−"), tr("Verringern"), this);
    plus_ = new StepButton(QStringLiteral("+"), tr("Erhöhen"), this);
    row->addWidget(minus_);
    row->addWidget(plus_);
    connect(minus_, &QAbstractButton::clicked, this, [this] { stepBy(-1); });
    connect(plus_, &QAbstractButton::clicked, this, [this] { stepBy(1); });
    display(value_);
}

void StepperRow::setRange(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    display(value_);
}

void StepperRow::setValue(double value) { display(value); }

QString StepperRow::text() const { return text_->text(); }

void StepperRow::stepBy(int steps)
{
    const double next
        = withoutResidue(std::clamp(std::clamp(value_, minimum_, maximum_) + steps * step_, minimum_, maximum_));
    if (next == value_)
        return;
    display(next);
    emit valueEdited(next);
}

void StepperRow::display(double value)
{
    value_ = value;
    text_->setText(label_ + (valueText_ ? valueText_(value) : QLocale().toString(value)));
    setAccessibleName(text_->text());
    minus_->setEnabled(value > minimum_);
    plus_->setEnabled(value < maximum_);
}

} // namespace vido

#include "moc_StepperRow.cpp"
