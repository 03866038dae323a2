#pragma once

#include <QPalette>

class QApplication;

namespace vido {

// Fusion with a palette from the design tokens and Inter as the UI font.
void applyAppStyle(QApplication& app);

QPalette darkPalette();
// For the one window that follows the system appearance (the about panel).
QPalette systemPalette();

} // namespace vido
