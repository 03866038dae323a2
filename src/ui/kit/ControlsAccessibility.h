#pragma once

class QWidget;

namespace vido {

// What assistive technologies see of the shared controls: a switch reads as
// "An" or "Aus" (selected when on), a slider is adjustable, a shortcut chip is hidden. Installed once.
void installControlsAccessibility();

// Assistive technologies pass over `widget` (a ruler, a decorative strip).
void hideFromAccessibility(QWidget* widget);

} // namespace vido
