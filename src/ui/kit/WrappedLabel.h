#pragma once

#include "ui/theme/Theme.h"

#include <QLabel>

namespace vido {

// A label that wraps its text, in `font` and `color`.
QLabel* wrappedLabel(const QString& text, const Theme::FontToken& font, const QColor& color, QWidget* parent);

} // namespace vido
