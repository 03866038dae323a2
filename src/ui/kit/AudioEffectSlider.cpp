#include "ui/kit/AudioEffectSlider.h"

#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"
#include "ui/theme/UnitText.h"

#include <QLabel>

namespace vido {

AudioEffectSlider::AudioEffectSlider(const QString& title, double minimum, double maximum, const QString& unit,
                                     std::function<void(bool active)> gesture, QWidget* parent)
    : SliderRow(title, [unit](double value) { return unitValueText(value, unit); }, parent)
{
    slider()->setRange(minimum, maximum);
    slider()->setGestureHandler(std::move(gesture));
    if (auto* label = findChild<QLabel*>(QStringLiteral("sliderTitle"))) {
        label->setFont(Theme::TypeScale::caption.font());
        setTextColor(label, Theme::textPrimary);
        // The slider speaks title and value; the text row would repeat them.
        hideFromAccessibility(label->parentWidget());
    }
    // Digits in the mono face keep the value from jittering while it moves.
    if (auto* value = findChild<QLabel*>(QStringLiteral("sliderValue")))
        setTextColor(value, Theme::Editor::accentLight);
}

} // namespace vido

#include "moc_AudioEffectSlider.cpp"
