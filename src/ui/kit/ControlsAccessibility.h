#pragma once

#include <functional>

class QAbstractSlider;
class QComboBox;
class QString;
class QWidget;

namespace vido {

// What assistive technologies see of the shared controls: a switch reads as
// "An" or "Aus" (selected when on), a slider is adjustable and reads its value
// as shown, every picker is named by its label (its accessible name, else the
// label it is the buddy of), a shortcut chip is hidden. Installed once.
void installControlsAccessibility();

// The picker is announced by `name`, its current item as its value (Qt's own
// combo box interface on Linux reads the current item as the name).
void namePicker(QComboBox* picker, const QString& name);

// A plain slider's value reads as `text` gives it for the slider's position
// ("1,5×" where the row shows that), not as the bare position.
void describeSliderValue(QAbstractSlider* slider, std::function<QString(int)> text);

// Forgets the interface made for `widget` so far: one made while the widget
// was still being built (assistive technology asks for each new child) is a
// plain widget's. The next query goes through the factories again.
void renewAccessibleInterface(QWidget* widget);

// Assistive technologies pass over `widget` (a ruler, a decorative strip).
void hideFromAccessibility(QWidget* widget);

} // namespace vido
